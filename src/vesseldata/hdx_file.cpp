#include "vesseldata/hdx_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

#include "interfacefile/groups.h"
#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit.h"
#include "services/files.h"
#include "services/messag.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

struct HdxState {
    bool first = true;        // the next OPNHYD is the first of the run
    bool copy = false;        // the open file is a scratch copy of a sequential file
    bool units_known = false; // gravity and density of the open file taken
    float gravity = 0.0f, density = 0.0f;
    int list_type = 1;        // the kind of list HYDFHL and HYDRRF made last (1 headings, 2 frequencies)
    // the WDRESREF records of the open file, read once: every reader scans them per heading
    bool results_read = false;
    std::vector<std::vector<float>> results;
};
HdxState& state() {
    static HdxState s;
    return s;
}

// The data groups declared on the scratch copy of a sequential file, with their numbers of
// references. W2WDDMAT carries two references like the drift groups: undeclared, its records would
// be entered under one reference and read back one per heading and frequency.
struct Declared {
    const char* name;
    int references;
};
constexpr Declared declared_groups[] = {
    {"WGLOBDEF", 0}, {"WBODCON", 1},  {"WDRESREF", 1}, {"WFKPOINT", 1}, {"WFLUIDKN", 2}, {"WBODY", 1},
    {"WSECTION", 2}, {"W1SFORCE", 3}, {"W1EXFORC", 2}, {"W1MOTION", 2}, {"W2HDRIFT", 2}, {"W2MDRIFT", 2},
    {"W1MATRIX", 1}, {"WGRESPON", 3}, {"WSCATTER", 2}, {"W2EXFDIF", 2}, {"W2EXFSUM", 2}, {"W1PANPRE", 3},
    {"WSURFACE", 2}, {"GCOORD", 1},   {"GELMNT1", 1},  {"GNODE", 1},    {"W2WDDMAT", 2},
};

struct Unit {
    const char* text;
    float factor;
};
constexpr Unit length_units[] = {{"meter (m)", 1.0f},   {"centimeter (cm)", 0.01f}, {"millimetre (mm)", 0.001f},
                                 {"feet (ft)", 0.3048f}, {"inch (in)", 0.0254f}};
constexpr Unit mass_units[] = {{"kilogramme (kg)", 1.0f},     {"metric ton (tonne)", 1000.0f},
                               {"UK long ton (ton)", 1016.047f}, {"pound (lb)", 0.45359236f},
                               {"kilopound (kips)", 453.59238f}, {"slug (slug)", 14.593903f}};

std::string line80(std::string_view text) { return fixed(text, 80); }
std::string length_line(int i) { return line80(std::string("Assumed length unit of HDX data is ") + length_units[i].text + "."); }
std::string mass_line(int i) { return line80(std::string("Assumed mass unit of HDX data is ") + mass_units[i].text + "."); }

// The first unit whose factor lies within 5 % of e (strict), or -1.
template <std::size_t N>
int unit_near(double e, const Unit (&units)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (0.95 * units[i].factor < e && e < 1.05 * units[i].factor) return static_cast<int>(i);
    return -1;
}

void message(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) MSGPUT(l);
    MSGUSE(2);
}

// Sets the list type from kind ("HEAD", "FREQ"; another keeps the last) and visits every WDRESREF
// record by its reference; visit returns false to stop. Returns 0 or the first negative toolkit status.
template <class Visit>
int each_result_record(std::string_view kind, Visit visit) {
    HdxState& s = state();
    if (kind == "HEAD") s.list_type = 1;
    else if (kind == "FREQ") s.list_type = 2;
    if (!s.results_read) {
        int nrec = 0;
        std::array<int, 3> extents{};
        const int st = hdx_count("WDRESREF", nrec, extents);
        if (st < 0) return st;
        std::vector<std::vector<float>> records;
        std::vector<float> rec;
        for (int k = 1; k <= extents[0]; ++k) {
            const int refs[1] = {k};
            const int r = hdx_record("WDRESREF", refs, rec);
            if (r < 0) return r;
            if (r == 7305) break;  // past the table: no further records
            if (r != 0 && r != 7304) continue;
            records.push_back(rec);
        }
        s.results = std::move(records);
        s.results_read = true;
    }
    for (const auto& rec : s.results)
        if (!visit(rec)) break;
    return 0;
}

}  // namespace

int hdx_count(std::string_view group, int& nrec, std::array<int, 3>& extents) {
    int nref = 0, ierr = 0;
    nrec = 0;
    extents = {};
    GNRC73(group, nrec, extents, nref, ierr);
    if (ierr != 0) nrec = 0;
    for (int& e : extents) e = std::max(e, 0);
    return ierr;
}

int hdx_record(std::string_view group, std::span<const int> refs, std::vector<float>& record) {
    // a record longer than the first guess is read again whole, as long as the file says it is
    constexpr int first_guess = 64, longest = 1 << 22;
    int nwr = 0, ierr = 0;
    record.assign(first_guess, 0.0f);
    GRES73(group, nwr, refs, static_cast<int>(refs.size()), record, first_guess, ierr);
    if (ierr == 7304 && std::isfinite(record[0]) && record[0] > first_guess) {
        const int n = static_cast<int>(std::min<double>(std::round(record[0]), longest));
        record.assign(static_cast<std::size_t>(n), 0.0f);
        GRES73(group, nwr, refs, static_cast<int>(refs.size()), record, n, ierr);
    }
    record.resize(static_cast<std::size_t>(std::clamp(nwr, 0, static_cast<int>(record.size()))));
    return ierr;
}

float hdx_word(const std::vector<float>& record, int k) {
    return k >= 1 && k <= static_cast<int>(record.size()) ? record[static_cast<std::size_t>(k - 1)] : 0.0f;
}

long long hdx_integer(const std::vector<float>& record, int k) {
    const double v = hdx_word(record, k);
    // a word that is no integer of the 32-bit range matches no count, index or reference
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return LLONG_MIN;
    return std::llround(v);
}

bool hdx_is_copy() { return state().copy; }
void hdx_reset() { state() = HdxState{}; }

void OPNHYD(int iprt, std::span<const int, 4> units, std::string_view directory, std::string_view name,
            std::string_view form, int& ierr) {
    ierr = 0;
    HdxState& s = state();
    if (s.first) {
        s.first = false;
        MESSAG(iprt, 5, 2);
        MSGDSU(2);
        int ncda = 10, e = 0;
        const int mcdfu[2] = {units[0], units[1]};
        const int md[1] = {units[2]};
        HDXTOL(iprt, -1, ncda, mcdfu, 1, md, e);
        if (e != 0) {
            ierr = -1;
            return;
        }
    } else {
        int e = 0;
        CLOS73(0, e);
    }
    // every file is read in its own units and its own results
    s.units_known = false;
    s.copy = false;
    s.results_read = false;
    s.results.clear();
    int iunit = units[3], ifile = 0;
    OPNRES(directory, name, form, iunit, ifile, ierr);
}

void OPNRES(std::string_view directory, std::string_view name, std::string_view form, int& iunit, int& ifile, int& ierr) {
    ierr = 0;
    const std::string key = fixed(form, 3);
    const std::string extension = "." + key;
    std::string full(512, ' ');
    FILNAM(directory, name, extension, full);
    const std::string file(trimmed(full));
    auto fail = [&](std::string_view text, bool with_name) {
        if (with_name) message({text, file});
        else message({text});
        ierr = -1;
    };
    if (key == "HDN") {
        ifile = 1;
        // reading only: the user's file is never written, and may be read-only
        std::string status = "READ";
        OPEN73(ifile, directory, name, extension, status);
        const std::string_view st = trimmed(status);
        if (st == "EMPTY" || st == "ERROR") return fail("Cannot open Results Interface File", true);
        int isel = 0, e = 0;
        CSEL73(isel, e);
        if (e != 0) return fail("Cannot set current Result Interface File", true);
    } else if (key == "HDX" || key == "HDU") {
        const std::string seq_form = key == "HDX" ? "FORMATTED" : "UNFORMATTED";
        int ios = 0;
        OPNSEQ(iunit, directory, name, extension, "READ", seq_form, ios);
        if (ios != 0) return fail("Cannot open Result Interface File", true);
        const int seq_unit = iunit;
        // the sequential file is only needed for the copy
        auto release = [&] {
            int unit = -seq_unit, none = 0, e = 0;
            FSEL73(unit, seq_form, none, "DEFAULT", 0, e);
            unit_close(seq_unit);
        };
        ifile = 1;
        std::string status = "SCRATCH";
        OPEN73(ifile, " ", " ", "HDN", status);
        if (trimmed(status) == "ERROR") {
            unit_close(seq_unit);
            return fail("Cannot open scratch hdn file", false);
        }
        int in = seq_unit, out = ifile, e = 0;
        FSEL73(in, seq_form, out, "TUVELD", 0, e);
        DCLHYD(e);
        if (e != 0) {
            release();
            ierr = -1;
            return;
        }
        MRES73(0, e);
        release();
        if (e < 0) return fail("Cannot transfer global Result data", false);
        state().copy = true;
    } else {
        MSGPUT("Result file $$$ type does not exist");
        MSGTXT(form);
        MSGUSE(2);
        ierr = -1;
        return;
    }
    iunit = ifile;
    int in = ifile, out = ifile, e = 0;
    FSEL73(in, "TUVELD", out, "TUVELD", 0, e);
}

void DCLHYD(int& ierr) {
    ierr = 0;
    const int sizes[3] = {10, 10, 10};
    for (const Declared& g : declared_groups) {
        int e = 0;
        PTAB73(g.name, sizes, g.references, e);
        if (e < 0) {
            ierr = e;
            return;
        }
    }
}

void HYDUNT(float& lenf, float& massf, std::array<std::string, 2>& text, int& istat) {
    HdxState& s = state();
    istat = 0;
    lenf = 1.0f;
    massf = 1.0f;
    text = {length_line(0), mass_line(0)};
    if (!s.units_known) {
        int nrec = 0;
        std::array<int, 3> extents{};
        const int st = hdx_count("WGLOBDEF", nrec, extents);
        if (st < 0) {
            istat = st;
            return;
        }
        if (nrec == 0) {
            istat = 1;
            return;
        }
        std::vector<float> rec;
        const int refs[1] = {1};
        const int r = hdx_record("WGLOBDEF", refs, rec);
        if (r < 0) {
            istat = r;
            return;
        }
        const float g = hdx_word(rec, 2), rho = hdx_word(rec, 3);
        if (!(g > 0.0f) || !(rho > 0.0f) || !std::isfinite(g) || !std::isfinite(rho)) {
            istat = -1;
            return;
        }
        s.gravity = g;
        s.density = rho;
        s.units_known = true;
    }
    const int i = unit_near(9.80665 / s.gravity, length_units);
    if (i < 0) {
        text = {line80("Unknown length unit of HDX data."), line80("Mass unit not tested.")};
        istat = -2;
        return;
    }
    lenf = length_units[i].factor;
    text[0] = length_line(i);
    const double l = lenf;
    int j = unit_near(l * l * l * 1025.0 / s.density, mass_units);
    // the metric and the long ton lie within 5 % of each other: feet and inches give the long ton
    if (j == 1 || j == 2) j = (i == 3 || i == 4) ? 2 : 1;
    if (j < 0) {
        lenf = 1.0f;
        text[1] = line80("Unknown mass unit of HDX data.");
        istat = -2;
        return;
    }
    massf = mass_units[j].factor;
    text[1] = mass_line(j);
}

void HYDUMS(int istat, const std::array<std::string, 2>& text, std::array<std::string, 4>& msg) {
    const std::string head = "Reading WGLOBEDF record of the Halko Hydrodynamic Results File (HDX).";
    const std::string si = "SI units assumed. No conversion of HDX data.";
    msg.fill(std::string(80, ' '));
    std::vector<std::string> l;
    if (istat == 1) l = {head, "No WGLOBDEF record found. SI units assumed. No conversion of HDX data."};
    else if (istat == -1) l = {head, "Density of water or acceleration of gravity is non-positive.", si};
    else if (istat == -2) l = {head, text[0], text[1], si};
    else if (istat < -2) l = {"Error reading WGLOBEDF record of the Halko Hydrodynamic Results File (HDX).", si};
    else if (istat == 0) {
        const bool si_units = text[0].find("(m)") != std::string::npos && text[1].find("(kg)") != std::string::npos;
        l = {head, text[0], text[1], si_units ? std::string() : "HDX data converted to SI units before being used in Pelhor."};
    }
    for (std::size_t k = 0; k < std::min<std::size_t>(l.size(), 4); ++k) msg[k] = line80(l[k]);
}

void HYDFHL(std::string_view kind, int maxn, int& n, std::vector<int>& idx, std::vector<float>& val, int& istat) {
    istat = 0;
    n = 0;
    idx.clear();
    val.clear();
    // every distinct index is kept, however many the file holds
    std::vector<int> seen;
    istat = each_result_record(kind, [&](const std::vector<float>& rec) {
        const long long np = hdx_integer(rec, 4);
        for (long long p = 0; p < np; ++p) {
            const int at = 5 + 3 * static_cast<int>(p);
            if (at + 2 > static_cast<int>(rec.size())) break;
            if (hdx_integer(rec, at) != state().list_type) continue;
            const int index = static_cast<int>(hdx_integer(rec, at + 1));
            if (std::find(seen.begin(), seen.end(), index) == seen.end()) {
                seen.push_back(index);
                if (n < maxn) {
                    idx.push_back(index);
                    val.push_back(hdx_word(rec, at + 2));
                }
                ++n;
            }
            break;
        }
        return true;
    });
    if (istat == 0 && n > maxn) istat = 1;
}

void HYDRRF(std::string_view kind, int sel, int maxn, int& n, std::vector<int>& iref, std::vector<float>& val,
            int& istat) {
    istat = 0;
    n = 0;
    iref.clear();
    val.clear();
    int found = 0;
    const int st = each_result_record(kind, [&](const std::vector<float>& rec) {
        const int a = state().list_type, b = 3 - a;
        if (hdx_integer(rec, 3) != 1 || hdx_integer(rec, 4) != 2) return true;
        const long long t1 = hdx_integer(rec, 5), i1 = hdx_integer(rec, 6), t2 = hdx_integer(rec, 8), i2 = hdx_integer(rec, 9);
        float value = 0.0f;
        if (t1 == a && i1 == sel) {
            value = hdx_word(rec, 10);
            if (t2 != b) found = -1;
        } else if (t2 == a && i2 == sel) {
            value = hdx_word(rec, 7);
            if (t1 != b) found = -1;
        } else {
            return true;
        }
        if (found < 0) return false;
        // beyond the capacity the results are still counted, so that the message gives the file's number
        if (n >= maxn) found = 1;
        else {
            iref.push_back(static_cast<int>(hdx_integer(rec, 2)));
            val.push_back(value);
        }
        ++n;
        return true;
    });
    istat = st != 0 ? st : found;
}

}  // namespace pelhor
