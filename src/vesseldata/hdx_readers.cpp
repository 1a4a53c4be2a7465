#include "vesseldata/hdx_readers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "dialogue/switches.h"
#include "interfacefile/records.h"
#include "model/parameter_questions.h"
#include "numerics/ordering.h"
#include "services/format.h"
#include "services/items.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_file.h"

namespace pelhor {

namespace {

using Complex = std::complex<float>;
using Rotation = std::array<std::array<float, 3>, 3>;

constexpr std::array<int, 6> all_dofs = {1, 2, 3, 4, 5, 6};
constexpr std::array<int, 3> horizontal_dofs = {1, 2, 6};
// The status of a value that is no finite single-precision number (after its unit conversion).
constexpr int value_refused = -1;

// A number in eight columns, left-adjusted.
std::string left8(long long n) {
    std::string s = std::to_string(n);
    if (s.size() < 8) s.resize(8, ' ');
    return s;
}
std::string group8(std::string_view g) { return fixed(g, 8); }

// What the three readers share: the routine's messages, the file's units, the body and its axes,
// the identification text.
class HdxReader {
public:
    HdxReader(std::string routine, std::array<std::string, 4>& msg, int msg_unit)
        : routine_(std::move(routine)), msg_(msg), msg_unit_(msg_unit) {
        msg_.fill(std::string(80, ' '));
    }
    std::string head() const { return "Error reading Halko Hydrodynamic Results File in " + routine_; }

    // Word k of a record of `group` (refs: its references, for the message) times factor, its unit
    // conversion, into out; false after the message when that is no finite single-precision number,
    // which would be carried into the results as infinity or NaN.
    bool held(std::string_view group, std::string_view refs, const std::vector<float>& rec, int k, double factor, float& out) {
        const double v = static_cast<double>(hdx_word(rec, k));
        if (fits_single(v, factor)) {
            out = static_cast<float>(v * factor);
            return true;
        }
        std::string shown = fmt::G(v, 15, 8);
        shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
        say({head() + ". Data type " + group8(group),
             "Record " + std::string(refs) + ", word " + std::to_string(k) + ": value " + shown,
             "The value is not a finite single-precision number in SI units."});
        return false;
    }
    void say(std::initializer_list<std::string> lines) {
        msg_.fill(std::string(80, ' '));
        std::size_t k = 0;
        for (const auto& l : lines)
            if (k < msg_.size()) msg_[k++] = fixed(l, 80);
    }

    // The file's units; when they cannot be inferred the lines go out at once and SI units stay.
    int units() {
        std::array<std::string, 2> text;
        int st = 0;
        HYDUNT(lenf_, massf_, text, st);
        HYDUMS(st, text, msg_);
        if (st != 0) {
            unit_write(msg_unit_, "");
            for (const auto& l : msg_)
                if (!trimmed(l).empty()) unit_write(msg_unit_, " " + std::string(trimmed(l)));
            lenf_ = massf_ = 1.0f;
        }
        return st;
    }

    // The internal reference of body ibody and its axes (kept for turned()). Returns 0, 113 or a toolkit status.
    int body(int ibody, int& iref) {
        int nrec = 0;
        std::array<int, 3> ext{};
        const int st = hdx_count("WBODCON", nrec, ext);
        if (st != 0) {
            say({"Error checking Halko Hydrodynamic Results File in " + routine_ + ". Data type " + group8("WBODCON"),
                 "Body reference number. Data type empty, not found or contains error.",
                 "Number of data type records: " + left8(nrec), "Halko error flag           : " + left8(st)});
            return st;
        }
        std::vector<float> rec;
        auto record_failed = [&](std::string_view group, int k, int status) {
            say({head() + ". Data type " + group8(group),
                 "Body identification number: " + left8(ibody) + ". Internal reference number: " + left8(k),
                 "Number of values found on record   : " + left8(static_cast<long long>(rec.size())),
                 "Halko error flag                   : " + left8(status)});
            return status;
        };
        bool found = false;
        for (int k = 1; k <= nrec && !found; ++k) {
            const int refs[1] = {k};
            const int r = hdx_record("WBODCON", refs, rec);
            if (r < 0) return record_failed("WBODCON", k, r);
            if (r != 0 && r != 7304) continue;
            if (hdx_integer(rec, 3) == ibody) {
                iref = static_cast<int>(std::clamp<long long>(hdx_integer(rec, 2), -1, 2147483647LL));
                found = true;
            }
        }
        if (!found) {
            say({head() + ". Data type " + group8("WBODCON"),
                 "Body identification number " + left8(ibody) + " is not found on HDX file"});
            return 113;
        }
        const int refs[1] = {iref};
        const int r = hdx_record("WBODY", refs, rec);
        if (r < 0) return record_failed("WBODY", iref, r);
        r2_ = Rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        if (r == 0 && rec.size() >= 32) {
            // upper-left 3 x 3 of the 4 x 4 transformation stored column by column from word 17
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (!held("WBODY", std::to_string(iref), rec, 17 + 4 * j + i, 1.0, r2_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]))
                        return value_refused;
        }
        return 0;
    }

    // The identification text: the lines of TEXT record 1 joined with one blank, at most 72
    // characters. Returns 0 or a negative status (a file without the record included).
    int identification(int& lt, std::string& text) {
        std::string tname(80, ' ');
        std::vector<std::string> lines(3, std::string(80, ' '));
        int ntname = 0, nline = 0, st = 0;
        const int refs[1] = {1};
        GTXT73("TEXT", refs, 1, tname, ntname, 3, lines, nline, st);
        if (st != 0) {
            const int code = st < 0 ? st : -st;
            say({head() + ".", "Reading text record. Halko error flag: " + left8(code)});
            return code;
        }
        std::string joined;
        for (int l = 0; l < std::min(nline, 3); ++l) joined += std::string(trimmed(lines[static_cast<std::size_t>(l)])) + " ";
        joined = joined.substr(0, 72);
        lt = std::clamp(static_cast<int>(trimmed(joined).size()), 4, 72);
        text = fixed(joined, std::max<std::size_t>(text.size(), 72));
        return 0;
    }

    // The frequency and heading lists with the capacity messages. Returns 0, 1 or a toolkit status.
    int lists(int nf1, int nd1, int& nfre, int& ndir, std::vector<int>& heading_index, std::vector<float>& headings,
              std::vector<float>& frequencies) {
        std::vector<int> fidx;
        int sh = 0, sf = 0;
        HYDFHL("HEAD", nd1, ndir, heading_index, headings, sh);
        HYDFHL("FREQ", nf1, nfre, fidx, frequencies, sf);
        for (const auto& [status, frequency] : {std::pair{sf, true}, std::pair{sh, false}}) {
            if (status == 1) {
                if (frequency)
                    say({head() + ". Data type WDRESREF", "Number of frequencies on HDX file: " + left8(nfre),
                         "Limit on frequencies array       : " + left8(nf1),
                         "Array is too small to contain all occurencies of frequencies on HDX file."});
                else
                    say({head() + ". Data type WDRESREF", "Number of wave directions on HDX file: " + left8(ndir),
                         "Limit on wave directions array       : " + left8(nd1),
                         "Array is too small to contain all occurencies of wave directions on HDX file"});
                return 1;
            }
            if (status < 0) {
                say({head() + ".", "Reading frequency/heading records. Halko error flag: " + left8(status)});
                return status;
            }
        }
        return 0;
    }

    // The lists (ascending headings with the file's index of each) and the body. Returns 0, 1, 113 or a
    // toolkit status.
    int headings_and_body(int nf1, int nd1, int& nfre, int& ndir, std::vector<int>& index, std::vector<float>& headings,
                          int ibody, int& iref) {
        std::vector<float> frequencies;
        if (const int st = lists(nf1, nd1, nfre, ndir, index, headings, frequencies); st != 0) return st;
        frequencies_ = nfre;
        for (const float h : headings)
            if (!fits_single(h)) return refused_list("heading", h);
        order_headings(index, headings);
        return body(ibody, iref);
    }

    // The results at the heading of index `index`, ordered by frequency: result references and
    // frequencies. Returns 0 or the status of the list (with its message).
    int heading_results(int index, int j, int nf1, std::vector<int>& refs, std::vector<float>& freqs) {
        int n = 0, st = 0;
        std::vector<int> r;
        std::vector<float> f;
        HYDRRF("HEAD", index, nf1, n, r, f, st);
        if (st != 0) {
            say({head() + ". Data type WDRESREF", "Frequencies for sorted wave direction no.: " + left8(j),
                 "Number of frequencies found on HDX file  : " + left8(n), "Halko error flag                         : " + left8(st)});
            return st;
        }
        for (const float x : f)
            if (!fits_single(x)) return refused_list("frequency", x);
        // a heading without a result at every frequency of the file (a result whose reference leads to
        // no record, a negative one say, is not in the list) would be tabled with zeros, its other
        // results at the wrong frequencies
        if (frequencies_ > 0 && n != frequencies_) {
            const std::string heading = "Wave direction no. " + std::to_string(j) + " has ";
            const std::string of_file = std::to_string(frequencies_) + " frequencies on the file:";
            if (n < frequencies_)
                say({head() + ". Data type WDRESREF", heading + "results at " + std::to_string(n) + " of the " + of_file,
                     "a result reference of the file leads to no record.", "Error flag: " + left8(115)});
            else
                say({head() + ". Data type WDRESREF", heading + std::to_string(n) + " results for the " + of_file,
                     "a result is given twice.", "Error flag: " + left8(115)});
            return 115;
        }
        std::vector<int> order(static_cast<std::size_t>(n));
        ORDIDX(n, f, order);
        refs.resize(static_cast<std::size_t>(n));
        freqs.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < order.size(); ++i) {
            refs[i] = r[static_cast<std::size_t>(order[i] - 1)];
            freqs[i] = f[static_cast<std::size_t>(order[i] - 1)];
        }
        return 0;
    }

    // Visits the record of `group` of every result, heading by heading and frequency by frequency
    // ascending, the record in rec: visit(j, i, status, reference) returns 0 to go on or the status
    // that ends the visit. dir and fre take the headings and the frequencies. Returns 0 or that status.
    template <class Visit>
    int each_result(const std::vector<int>& index, const std::vector<float>& headings, int nf1, int iref, std::string_view group,
                    FArray<float>& dir, FArray<float>& fre, std::vector<float>& rec, Visit visit) {
        std::vector<int> refs;
        std::vector<float> freqs;
        for (int j = 1; j <= static_cast<int>(headings.size()); ++j) {
            dir(j) = headings[static_cast<std::size_t>(j - 1)];
            if (const int st = heading_results(index[static_cast<std::size_t>(j - 1)], j, nf1, refs, freqs); st != 0) return st;
            for (int i = 1; i <= static_cast<int>(refs.size()); ++i) {
                fre(i) = freqs[static_cast<std::size_t>(i - 1)];
                const int key[2] = {iref, refs[static_cast<std::size_t>(i - 1)]};
                if (const int st = visit(j, i, hdx_record(group, key, rec), key[1]); st != 0) return st;
            }
        }
        return 0;
    }

    // The results of the file's list for which `group` holds no usable record of the body: none at all,
    // or some (a result reference that leads nowhere), would be read as zeros. Returns 0, or 115 after
    // the message naming the first such result.
    struct Missing {
        int count = 0, j = 0, i = 0, ref = 0;
        void note(int jj, int ii, int r) {
            if (count++ == 0) {
                j = jj;
                i = ii;
                ref = r;
            }
        }
    };
    int missing_results(std::string_view group, std::string_view what, int ibody, int iref, int taken, const Missing& m) {
        if (taken == 0) {
            say({head() + ". Data type " + group8(group),
                 "HDX file holds no " + std::string(what) + " for body " + std::to_string(ibody) + ".",
                 "Internal reference no. : " + left8(iref), "Error flag: " + left8(115)});
            return 115;
        }
        if (m.count == 0) return 0;
        say({head() + ". Data type " + group8(group),
             "No record of body " + std::to_string(ibody) + " for result reference no. " + std::to_string(m.ref) + ",",
             "wave direction no. " + std::to_string(m.j) + ", frequency no. " + std::to_string(m.i) + " (" +
                 std::to_string(m.count) + " such results).",
             "Error flag: " + left8(115)});
        return 115;
    }

    // The amplitude of motion k (1 to 6, global axes, SI units) of a record that is no finite
    // single-precision number.
    int refused_amplitude(std::string_view group, std::string_view refs, int k, double amplitude) {
        static const char* const motions[6] = {"surge", "sway", "heave", "roll", "pitch", "yaw"};
        const std::string shown(stripped(fmt::G(amplitude, 15, 8)));
        say({head() + ". Data type " + group8(group),
             "Record " + std::string(refs) + ", amplitude of motion " + std::to_string(k) + " (" +
                 motions[static_cast<std::size_t>(k - 1)] + "): value " + shown,
             "The amplitude is not a finite single-precision number in SI units."});
        return value_refused;
    }

    // A heading or frequency of the WDRESREF records that is no finite number.
    int refused_list(std::string_view what, float v) {
        std::string shown = fmt::G(v, 15, 8);
        shown.erase(0, std::min(shown.find_first_not_of(' '), shown.size()));
        say({head() + ". Data type WDRESREF", "Wave " + std::string(what) + ": value " + shown,
             "The value is not a finite single-precision number in SI units."});
        return value_refused;
    }

    // Headings ascending: their values and the file's index of each (the index travels with its heading).
    static void order_headings(std::vector<int>& index, std::vector<float>& headings) {
        const int n = static_cast<int>(headings.size());
        std::vector<int> order(static_cast<std::size_t>(n));
        ORDIDX(n, headings, order);
        const auto i0 = index;
        const auto h0 = headings;
        for (std::size_t k = 0; k < order.size(); ++k) {
            index[k] = i0[static_cast<std::size_t>(order[k] - 1)];
            headings[k] = h0[static_cast<std::size_t>(order[k] - 1)];
        }
    }

    // A vector turned from body axes into global axes; false after the message when a component is
    // no finite single-precision number (values that each fit may not fit as the turned sum).
    bool turned(std::string_view group, std::string_view refs, const std::array<float, 3>& v, std::array<float, 3>& out) {
        out = {};
        for (std::size_t i = 0; i < 3; ++i) {
            double sum = 0.0;
            for (std::size_t j = 0; j < 3; ++j) sum += static_cast<double>(r2_[i][j]) * static_cast<double>(v[j]);
            if (!fits_single(sum)) {
                say({head() + ". Data type " + group8(group), "Record " + std::string(refs) + " turned into global axes:",
                     "The value is not a finite single-precision number in SI units."});
                return false;
            }
            out[i] = static_cast<float>(sum);
        }
        return true;
    }

    float lenf_ = 1.0f, massf_ = 1.0f;
    int frequencies_ = 0;  // the frequencies of the file's list of results, every heading's share
    Rotation r2_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

private:
    std::string routine_;
    std::array<std::string, 4>& msg_;
    int msg_unit_;
};

std::span<const int> dof_map(int ndof) {
    return ndof == 6 ? std::span<const int>(all_dofs) : std::span<const int>(horizontal_dofs);
}

bool rotational(int dof) { return dof >= 4; }

}  // namespace

int ask_body_number() {
    TEPUSSW(16, 2);
    int file = 1, result = 1, status = 0, body = 1;
    std::array<int, 2> pair{0, 0};
    ask_int_parameter(file, result, pair, "Body number", body, 1, 10, status);
    TEPUSSW(16, 5);
    // an answer broken off leaves the present value
    return std::clamp(body, 1, 10);
}

void write_hdx_messages(int unit, std::string_view text, const std::array<std::string, 4>& msg) {
    if (!trimmed(text).empty()) unit_write(unit, " " + std::string(trimmed(text)));
    for (const auto& l : msg)
        if (!trimmed(l).empty()) unit_write(unit, " " + std::string(trimmed(l)));
}

void RMASHDX(FArray<float>& smass, FArray<float>& add, FArray<float>& damp, FArray<float>& rest, int ibody, int maxn,
             int ndof, int& lt, std::string& text, std::array<std::string, 4>& msg, int& ierr, int msg_unit) {
    ierr = 0;
    HdxReader rd("RMASHDX", msg, msg_unit);
    if (ndof != 3 && ndof != 6) {
        rd.say({rd.head() + ".", "The number of degrees of freedom of system must be 3 or 6. Current value is: " + left8(ndof),
                "Error flag: " + left8(116)});
        ierr = 116;
        return;
    }
    for (FArray<float>* m : {&smass, &add, &damp, &rest}) m->resize(ndof, ndof);
    rd.units();
    int iref = 0;
    if (const int st = rd.body(ibody, iref); st != 0) {
        ierr = st;
        return;
    }
    // the added mass is taken at the lowest frequency of heading index 1
    int n = 0, st = 0;
    std::vector<int> refs;
    std::vector<float> freqs;
    HYDRRF("HEAD", 1, maxn, n, refs, freqs, st);
    if (st == 1) {
        rd.say({rd.head() + ". Data type WDRESREF", "Number of frequencies on HDX file: " + left8(n),
                "Limit on frequencies array       : " + left8(maxn),
                "Array is too small to contain all occurencies of frequencies on HDX file."});
        ierr = 1;
        return;
    }
    if (st != 0) {
        rd.say({rd.head() + ".", "Reading frequency record. Halko error flag: " + left8(st)});
        ierr = st;
        return;
    }
    long long r0 = LLONG_MIN;
    float lowest = 9999999.0f;
    for (std::size_t k = 0; k < freqs.size(); ++k)
        if (freqs[k] < lowest) {
            lowest = freqs[k];
            r0 = refs[k];
        }
    int nrec = 0;
    std::array<int, 3> ext{};
    st = hdx_count("W1MATRIX", nrec, ext);
    if (st != 0) {
        rd.say({"Error checking  Halko Hydrodynamic Results File in RMASHDX. Data type " + group8("W1MATRIX"),
                "Hydrodynamic matrix results. Data type empty, not found or contains error.",
                "Number of data type records: " + left8(nrec), "Halko error flag           : " + left8(st)});
        ierr = st;
        return;
    }
    const auto m = dof_map(ndof);
    std::vector<float> rec;
    bool any = false;
    for (int k = 1; k <= ext[0]; ++k) {
        const int kref[1] = {k};
        int r = hdx_record("W1MATRIX", kref, rec);
        if (r == 7305) break;
        if (r == 7306 || r == 7309) continue;
        if (r >= 0 && hdx_integer(rec, 3) == iref && hdx_integer(rec, 4) == iref && rec.size() < 42) r = -7356;
        if (r < 0) {
            rd.say({rd.head() + ". Data type " + group8("W1MATRIX"), "Frequency independent matrices of: Mass of vessel,",
                    "added mass at lowest frequency, viscous damping, hydrostatic restoring.",
                    "Matrix reference no.: " + left8(k) + ". Halko error flag: " + left8(r)});
            ierr = r;
            return;
        }
        if (hdx_integer(rec, 3) != iref || hdx_integer(rec, 4) != iref) continue;
        any = true;
        FArray<float>* target = nullptr;
        switch (hdx_integer(rec, 6)) {
            case 11: target = &smass; break;
            case 12: target = hdx_integer(rec, 5) == r0 ? &add : nullptr; break;
            case 22: target = &damp; break;
            case 31: target = &rest; break;
            default: break;
        }
        if (target == nullptr) continue;
        // the 6 x 6 matrix stands column by column in words 7 to 42
        for (int i = 1; i <= ndof; ++i)
            for (int j = 1; j <= ndof; ++j) {
                const int mi = m[static_cast<std::size_t>(i - 1)], mj = m[static_cast<std::size_t>(j - 1)];
                const int r_count = (rotational(mi) ? 1 : 0) + (rotational(mj) ? 1 : 0);
                const float factor = rd.massf_ * static_cast<float>(std::pow(static_cast<double>(rd.lenf_), r_count));
                if (!rd.held("W1MATRIX", std::to_string(k), rec, 6 + 6 * (mj - 1) + mi, factor, (*target)(i, j))) {
                    ierr = value_refused;
                    return;
                }
            }
    }
    if (!any) {
        rd.say({rd.head() + ". Data type " + group8("W1MATRIX"), "Body is not found among the hydrodynamic matrix records on file.",
                "Body identification no.: " + left8(ibody), "Internal reference no. : " + left8(iref)});
        ierr = 114;
        return;
    }
    if (const int t = rd.identification(lt, text); t != 0) {
        ierr = t;
        return;
    }
    ierr = 0;
}

void RWFMHDX(FArray<Complex>& tf, FArray<float>& fre, FArray<float>& dir, int ibody, int nf1, int nd1, int& nfre,
             int& ndir, float& depth, int& lt, std::string& text, std::array<std::string, 4>& msg, int& ierr, int msg_unit) {
    ierr = 0;
    nfre = ndir = 0;
    HdxReader rd("RWFMHDX", msg, msg_unit);
    const int nf = std::max(nf1, 1), nd = std::max(nd1, 1);
    tf.resize(6, nf, nd);
    fre.resize(nf);
    dir.resize(nd);
    rd.units();
    const float rotation_factor = 1.0f / rd.lenf_;
    int nrec = 0;
    std::array<int, 3> ext{};
    hdx_count("WGLOBDEF", nrec, ext);
    if (nrec == 0) {
        ierr = 1;
        return;
    }
    std::vector<float> rec;
    const int first[1] = {1};
    depth = 0.0f;
    if (hdx_record("WGLOBDEF", first, rec) == 0) {
        const long long code = hdx_integer(rec, 4);
        if (code == 0) depth = 10000.0f;
        else if (code == 1 && !rd.held("WGLOBDEF", "1", rec, 5, rd.lenf_, depth)) {
            ierr = value_refused;
            return;
        }
    }
    std::vector<int> hidx;
    std::vector<float> headings;
    int iref = 0;
    if (const int st = rd.headings_and_body(nf1, nd1, nfre, ndir, hidx, headings, ibody, iref); st != 0) {
        ierr = st;
        return;
    }
    if (const int st = hdx_count("W1MOTION", nrec, ext); st != 0) {
        rd.say({"Error checking Halko Hydrodynamic Results File in RWFMHDX. Data type " + group8("W1MOTION"),
                "Rigid body motion. Data type empty, not found or contains error.", "Number of data type records: " + left8(nrec),
                "Halko error flag           : " + left8(st)});
        ierr = st;
        return;
    }
    bool real_only = false;
    int taken = 0;
    HdxReader::Missing missing;
    const int st = rd.each_result(hidx, headings, nf1, iref, "W1MOTION", dir, fre, rec, [&](int j, int i, int r, int ref) {
        if (r < 0) {
            rd.say({rd.head() + ". Data type " + group8("W1MOTION"), "Wave forces for sorted frequency no.: " + left8(i),
                    "Internal result case reference no.  : " + left8(ref), "Halko error flag                    : " + left8(r)});
            return r;
        }
        const long long form = r == 0 || r == 7304 ? hdx_integer(rec, 4) : -1;
        if (form != 0 && form != 1) {
            missing.note(j, i, ref);
            return 0;
        }
        std::array<Complex, 6> v{};
        ++taken;
        real_only = real_only || form == 0;
        // rotations per file length unit of wave amplitude become per metre
        const std::string refs = std::to_string(iref) + " " + std::to_string(ref);
        for (int k = 0; k < 6; ++k) {
            const double factor = k < 3 ? 1.0 : rotation_factor;
            float re = 0.0f, im = 0.0f;
            if (!rd.held("W1MOTION", refs, rec, form == 1 ? 5 + 2 * k : 5 + k, factor, re) ||
                (form == 1 && !rd.held("W1MOTION", refs, rec, 6 + 2 * k, factor, im)))
                return value_refused;
            v[static_cast<std::size_t>(k)] = Complex(re, im);
        }
        for (std::size_t part = 0; part < 2; ++part) {
            for (std::size_t base : {std::size_t{0}, std::size_t{3}}) {
                std::array<float, 3> x{};
                for (std::size_t c = 0; c < 3; ++c) x[c] = part == 0 ? v[base + c].real() : v[base + c].imag();
                std::array<float, 3> y{};
                if (!rd.turned("W1MOTION", refs, x, y)) return value_refused;
                for (std::size_t c = 0; c < 3; ++c) {
                    Complex& t = tf(static_cast<int>(base + c + 1), i, j);
                    t = part == 0 ? Complex(y[c], t.imag()) : Complex(t.real(), y[c]);
                }
            }
        }
        // parts that each fit may give an amplitude that does not: it would be tabled as infinity
        for (int k = 1; k <= 6; ++k) {
            const Complex t = tf(k, i, j);
            const double amplitude = std::hypot(static_cast<double>(t.real()), static_cast<double>(t.imag()));
            if (!fits_single(amplitude)) return rd.refused_amplitude("W1MOTION", refs, k, amplitude);
        }
        return 0;
    });
    if (st != 0) {
        ierr = st;
        return;
    }
    // without a motion record of the body for every result (none in the file, none under its
    // reference, or result references that lead nowhere) the table would hold zeros: no motion at all
    if (const int m = rd.missing_results("W1MOTION", "motion transfer functions", ibody, iref, taken, missing); m != 0) {
        ierr = m;
        return;
    }
    if (const int t = rd.identification(lt, text); t != 0) {
        ierr = t;
        return;
    }
    if (real_only) {
        rd.say({"Reading Halko Hydrodynamic Results File in RWFMHDX. Data type " + group8("W1MOTION"),
                "Complex components of the wave motions are not contained on the HDX file.", "Error flag: " + left8(112)});
        ierr = 112;
    }
}

void RWDCHDX(FArray<float>& coef, std::array<FArray<float>, 3>& damp, int& dflag, FArray<float>& fre, FArray<float>& dir,
             int ibody, int nf1, int nd1, int ndof, int& nf, int& ndir, int& lt, std::string& text,
             std::array<std::string, 4>& msg, int& ierr, int msg_unit) {
    ierr = 0;
    nf = ndir = 0;
    dflag = 0;
    HdxReader rd("RWDCHDX", msg, msg_unit);
    if (ndof != 3 && ndof != 6) {
        rd.say({rd.head() + ".", "The number of degrees of freedom of system must be 3 or 6. Current value is: " + left8(ndof),
                "Error flag: " + left8(116)});
        ierr = 116;
        return;
    }
    const int nfa = std::max(nf1, 1), nda = std::max(nd1, 1);
    coef.resize(nda, nfa, ndof);
    fre.resize(nfa);
    dir.resize(nda);
    rd.units();
    std::vector<int> hidx;
    std::vector<float> headings;
    int iref = 0;
    if (const int st = rd.headings_and_body(nf1, nd1, nf, ndir, hidx, headings, ibody, iref); st != 0) {
        ierr = st;
        return;
    }
    int nh = 0, nm = 0;
    std::array<int, 3> ext{};
    const int sh = hdx_count("W2HDRIFT", nh, ext), sm = hdx_count("W2MDRIFT", nm, ext);
    // a group declared for the copy but without records is as missing as one the file never had
    const bool has_h = sh == 0 && nh > 0, has_m = sm == 0 && nm > 0;
    if (!has_h && !has_m) {
        rd.say({"Error checking Halko Hydrodynamic Results File in RWDCHDX. Data type " + group8("W2MDRIFT"),
                "Mean drift force coefficients. Data types W2HDRFT, W2MDRFT.",
                "Data types not found or contain errors. Number of degrees of freedom: " + left8(ndof),
                "Halko error flags (W2HDRFT, W2MDRFT): " + left8(sh) + left8(sm)});
        ierr = -1;
        return;
    }
    // which group and which of its words (from 4) give forces and moments, in global axes
    const bool horizontal = ndof == 3 ? has_h : !has_m;
    const std::string group = horizontal ? "W2HDRIFT" : "W2MDRIFT";
    const auto m = dof_map(ndof);
    const float force_factor = rd.massf_ / rd.lenf_, moment_factor = rd.massf_;
    std::vector<int> refs;
    std::vector<float> freqs;
    std::vector<float> rec;
    // force and moment vectors of a record in SI units, false after the message on a value that is no
    // finite single-precision number; W2HDRIFT holds surge, sway and yaw only
    auto components = [&](const std::vector<float>& r, const std::string& refs, std::array<float, 6>& out) {
        std::array<float, 3> f{}, mo{};
        const bool h = group == "W2HDRIFT";
        const int force_words = h ? 2 : 3;
        for (int k = 0; k < force_words; ++k)
            if (!rd.held(group, refs, r, 4 + k, force_factor, f[static_cast<std::size_t>(k)])) return false;
        for (int k = h ? 2 : 0; k < 3; ++k)
            if (!rd.held(group, refs, r, h ? 6 : 7 + k, moment_factor, mo[static_cast<std::size_t>(k)])) return false;
        std::array<float, 3> gf{}, gm{};
        if (!rd.turned(group, refs, f, gf) || !rd.turned(group, refs, mo, gm)) return false;
        out = {gf[0], gf[1], gf[2], gm[0], gm[1], gm[2]};
        return true;
    };
    int taken = 0;
    HdxReader::Missing missing;
    const int st = rd.each_result(hidx, headings, nf1, iref, group, dir, fre, rec, [&](int j, int i, int r, int ref) {
        if (r < 0) {
            rd.say({rd.head() + ".", "Reading frequency/heading records. Halko error flag: " + left8(r)});
            return r;
        }
        if (r != 0 && r != 7304) {
            missing.note(j, i, ref);
            return 0;
        }
        ++taken;
        std::array<float, 6> c{};
        if (!components(rec, std::to_string(iref) + " " + std::to_string(ref), c)) return value_refused;
        for (int k = 1; k <= ndof; ++k) coef(j, i, k) = c[static_cast<std::size_t>(m[static_cast<std::size_t>(k - 1)] - 1)];
        return 0;
    });
    if (st != 0) {
        ierr = st;
        return;
    }
    // a result without its drift record would be read as zero drift
    if (const int m = rd.missing_results(group, "mean drift force coefficients", ibody, iref, taken, missing); m != 0) {
        ierr = m;
        return;
    }
    if (ndof == 6 && horizontal)
        rd.say({"Reading Halko Hydrodynamic Results File in RWDCHDX", "Data type W2MDRFT is not found.  for 6 dof run.",
                "Mean drift force coefficients available only for components 1, 2 and 6."});

    // wave-drift damping, in the file's gravity
    const int first[1] = {1};
    float g = 9.81f;
    if (hdx_record("WGLOBDEF", first, rec) == 0 && hdx_word(rec, 2) != 0.0f && std::isfinite(hdx_word(rec, 2))) g = hdx_word(rec, 2);
    int nd_rec = 0;
    const int sd = hdx_count("W2WDDMAT", nd_rec, ext);
    if (sd > 0 || (sd == 0 && nd_rec == 0 && hdx_is_copy())) {
        dflag = 0;
    } else if (sd < 0) {
        dflag = -1;
        rd.say({"Wave drift damping coefficients, data type W2WDDMAT. Error reading pointer table.", "Halko error flag: " + left8(sd)});
    } else if (nd_rec == 0) {
        dflag = -1;
        rd.say({"Wave drift damping coefficients, data type W2WDDMAT. No record found."});
    } else {
        dflag = 1;
        for (auto& d : damp) d.resize(nda, nfa, ndof);
        for (int j = 1; j <= static_cast<int>(headings.size()) && dflag == 1; ++j) {
            const int st = rd.heading_results(hidx[static_cast<std::size_t>(j - 1)], j, nf1, refs, freqs);
            for (int i = 1; st == 0 && i <= static_cast<int>(refs.size()); ++i) {
                const int key[2] = {iref, refs[static_cast<std::size_t>(i - 1)]};
                const int r = hdx_record("W2WDDMAT", key, rec);
                if (r == 7306) continue;
                if ((r != 0 && r != 7304) || rec.size() < static_cast<std::size_t>(3 + 3 * 6)) {
                    rd.say({"Wave drift damping coefficients. Internal body reference no.: " + left8(iref),
                            "Frequencies for wave direction no.     : " + left8(j),
                            "Number of frequencies found on HDX file: " + left8(static_cast<long long>(refs.size())),
                            "Halko error flag                       : " + left8(r)});
                    dflag = -1;
                    break;
                }
                const float omega = freqs[static_cast<std::size_t>(i - 1)];
                const std::string drefs = std::to_string(iref) + " " + std::to_string(key[1]);
                for (int k = 1; k <= ndof; ++k) {
                    const int dof = m[static_cast<std::size_t>(k - 1)];
                    const float factor = dof <= 3 ? rd.massf_ * omega / (g * rd.lenf_) : (omega != 0.0f ? rd.massf_ / omega : 0.0f);
                    for (int l = 0; l < 3; ++l)
                        if (!rd.held("W2WDDMAT", drefs, rec, 4 + 3 * (dof - 1) + l, factor, damp[static_cast<std::size_t>(l)](j, i, k))) {
                            ierr = value_refused;
                            return;
                        }
                }
            }
            if (st != 0) dflag = -1;
        }
    }
    if (const int t = rd.identification(lt, text); t != 0) ierr = t;
}

}  // namespace pelhor
