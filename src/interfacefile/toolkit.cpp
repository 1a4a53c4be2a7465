/*
 * Keeps the one results-file table that the toolkit's routines share, and the book of who holds
 * which scratch array. HDXTOL must run before a slot can be had: until then each slot stands as
 * not opened, and SGET73 hands out only free ones. A slot then goes from free to in use through
 * SGET73, can be found again by owner and description through SFND73, and returns to free through
 * SREL73. Slots that HDXTOL reserves for the toolkit stay outside this cycle. Owners and
 * descriptions are kept blank-padded to 6 and 50 characters, which the comparisons in SFND73 rely
 * on.
 */
#include "interfacefile/toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "datafile/control.h"
#include "datafile/setup.h"
#include "services/messag.h"
#include "services/program.h"
#include "services/text.h"

namespace pelhor {

namespace {

ResultsFileTable table = [] {
    ResultsFileTable t;
    t.reset();
    return t;
}();

std::string padded(std::string_view text, std::size_t n) {
    std::string s(text.substr(0, std::min(text.size(), n)));
    s.resize(n, ' ');
    return s;
}

// The size the field has on entry decides the result, so an empty string stays empty whatever the
// value.
void fit(std::string& field, std::string_view value) { field = padded(value, field.size()); }

void make_free(ScratchSlot& s) {
    s.state = SLOT_FREE;
    s.owner = padded("<NONE>", 6);
    s.description = padded("FREE", 50);
}

void refused(std::initializer_list<const char*> lines) {
    for (const char* l : lines) MSGPUT(l);
}

}  // namespace

// This also clears set_up, so the next HDXTOL call after a reset runs the whole set-up again.
void ResultsFileTable::reset() {
    *this = ResultsFileTable{};
    for (auto& n : names) n.assign(8, ' ');
    for (auto& s : slots) {
        s.state = SLOT_NOT_OPENED;
        s.owner = padded("", 6);
        s.description = padded("NOT OPENED", 50);
    }
}

ResultsFileTable& RESULTS_FILES() { return table; }

void VERS73(std::string& id, std::string& title, std::string& version, std::string& f1, std::string& f2,
            std::string& date) {
    fit(id, "HDXTOOLS");
    fit(title, "Halko Interface File Toolkit");
    fit(version, TOOLKIT_VERSION);
    fit(f1, " ");
    fit(f2, " ");
    fit(date, TOOLKIT_RELEASE_DATE);
}

void HDXTOL(int iw, int iwdhs, int& ncda, std::span<const int> mcdfu, int nmd, std::span<const int> mdunit, int& ierr) {
    auto& t = table;
    if (t.set_up) return;
    // Set before any check, so a call that is refused also counts as the first one and a second
    // call does not try again.
    t.set_up = true;
    int in = 5, out = iw;
    MSGUNI(1, in, out);
    // the banner and refusals go through the message module: on the print unit unless it has one
    if (!MESSAG_DAT().initialised) MESSAG(iw, 5, 2);
    VERS73(t.id, t.title, t.version, t.spare1, t.spare2, t.date);
    MSGPUT("Hdxtool    version $$$$$$$$ $$$$$$$$$$$");
    MSGTXT(trimmed(t.version));
    MSGTXT(t.date);
    MSGUSE(0);
    MSGPUT(" ");
    MSGUSE(0);
    auto finish = [&] {
        if (ierr == 0) return;
        MSGPUT("ERROR RETURN FROM HDXTOL, ERROR FLAG = $$$$$$ ");
        MSGINT(ierr);
        MSGUSE(2);
    };
    if (nmd > MAX_TOOLKIT_MD_FILES) {
        refused({"*****    HDXTOOL ACCESS IS REFUSED      *****", "*****   TOO MANY MD-FILES SPECIFIED     *****",
                 "*****      NMD= $$$$$$$, MAX= $$$$$     *****"});
        MSGINT(nmd);
        MSGINT(MAX_TOOLKIT_MD_FILES);
        MSGUSE(0);
        ierr = -1;
        return finish();
    }
    ierr = 0;
    auto& dhs = DHS_DAT();
    dhs.IW = iw;
    if (iwdhs == -1)
        dhs.IPSWCD = dhs.IPSWMD = dhs.IPSWAL = dhs.IPSWSA = -1;
    else
        dhs.IW = iwdhs;
    // Done before the slots are marked and before OPEN00, so both work with 30; the caller's
    // variable changes too.
    if (ncda == 10) ncda = 30;

    for (int k = 1; k <= std::min(std::max(ncda, 0), SCRATCH_SLOTS); ++k) make_free(t.slots[static_cast<std::size_t>(k - 1)]);
    const bool large = ncda >= 50;
    // The small set has four distinct slots and repeats 9 to fill the array, which only marks slot
    // 9 again. Reserving comes after the freeing loop and overrides it: with ncda 30, slots 1 to 6
    // and 11 to 30 stay free, 7 to 10 are reserved and 31 to 99 remain not opened.
    const std::array<int, 7> reserved = large ? std::array<int, 7>{10, 45, 46, 47, 48, 49, 50}
                                              : std::array<int, 7>{10, 7, 8, 9, 9, 9, 9};
    for (int k : reserved) {
        auto& s = t.slots[static_cast<std::size_t>(k - 1)];
        s.state = SLOT_RESERVED;
        s.owner = padded("HDXTOL", 6);
        s.description = padded("INTERNAL HDXTOOL ARRAY", 50);
    }
    t.first_work_array = large ? 45 : 7;
    t.work_arrays = large ? 5 : 2;
    t.work_slots = large ? std::array<int, 5>{46, 47, 48, 49, 50} : std::array<int, 5>{8, 9, 0, 0, 0};

    const std::size_t files = static_cast<std::size_t>(std::max(nmd, 0));
    t.NMD = nmd;
    std::vector<int> units(files, 0);
    for (std::size_t i = 0; i < std::min(files, mdunit.size()); ++i) units[i] = std::max(mdunit[i], 0);
    t.md_units = units;
    int nwr = 0;
    const std::vector<int> mnws(files, 1), zero(1, 0);
    OPEN00(ncda, nmd, 0, nwr, zero, mnws, mcdfu, units, zero);
    dhs.IW = iw;
    // OPEN00 was given 0 for a negative unit, and the table gets the number back without its sign:
    // -12 goes in as 0 and is kept as 12.
    for (std::size_t i = 0; i < std::min(files, mdunit.size()); ++i) t.md_units[i] = std::abs(mdunit[i]);
    if (dhs.IERR < 0) {
        refused({"*****    HDXTOOL ACCESS IS REFUSED      *****", "*****    CANNOT INITIATE I/O SYSTEM     *****",
                 "*****        (  TUVELD/DHS  )           *****"});
        MSGUSE(0);
        ierr = dhs.IERR;
    }
    finish();
}

void SGET73(std::string_view owner, std::string_view descr, int& islot, int& ierr) {
    for (int k = 1; k <= SCRATCH_SLOTS; ++k) {
        auto& s = table.slots[static_cast<std::size_t>(k - 1)];
        if (s.state != SLOT_FREE) continue;
        s.state = SLOT_IN_USE;
        s.owner = padded(owner, 6);
        s.description = padded(descr, 50);
        islot = k;
        ierr = 0;
        return;
    }
    ierr = -1;
}

void SFND73(std::string_view owner, std::string& descr, int& islot, int& ierr) {
    auto& t = table;
    const std::string who = padded(owner, 6);
    const std::string_view leading = trimmed(descr);
    // A valid islot is itself the first slot tried, so passing back the slot just found finds it
    // again; pass 0 to go on behind it. After slot 99 the start is 100, which the modulo below
    // turns into slot 1.
    const int start = islot >= 1 && islot <= SCRATCH_SLOTS ? islot : t.slot_found_last + 1;
    // slots start ... 99, then 1 ... start
    for (int n = 0; n <= SCRATCH_SLOTS; ++n) {
        const int k = (start - 1 + n) % SCRATCH_SLOTS + 1;
        const auto& s = t.slots[static_cast<std::size_t>(k - 1)];
        if (s.state != SLOT_IN_USE || s.owner != who) continue;
        if (s.description.compare(0, leading.size(), leading) != 0) continue;
        islot = k;
        t.slot_found_last = k;
        // The caller's string sets how much comes back: 50 characters are needed for the whole
        // description. When nothing matches, descr, islot and the last slot found keep their
        // values.
        descr = padded(s.description, descr.size());
        ierr = 0;
        return;
    }
    ierr = 1;
}

void SREL73(int islot, int& ierr) {
    auto& t = table;
    // Tested before the range check, which would refuse -1. Reserved slots are left alone here.
    if (islot == -1) {
        for (auto& s : t.slots)
            if (s.state == SLOT_IN_USE) make_free(s);
        ierr = 0;
        return;
    }
    if (islot < 1 || islot > SCRATCH_SLOTS) {
        ierr = -1;
        return;
    }
    auto& s = t.slots[static_cast<std::size_t>(islot - 1)];
    if (s.state == SLOT_RESERVED) {
        ierr = -2;
        return;
    }
    ierr = s.state == SLOT_IN_USE ? 0 : 1;
    make_free(s);
}

}  // namespace pelhor
