/*
 * Edits the buoy records of a MooringDat through a menu: delete, copy, force table, and drag and
 * mass. Each action picks its buoys, mostly through REAMIB, asks for values and writes them
 * straight into the caller's data. MRKBUO then flags the line characteristics that use a changed
 * buoy. The buoy count is shared by reference, so deleting and copying change it for the caller,
 * and the menu loop checks it again on each pass.
 */
#include "editors/buoy_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "editors/records.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::I;
using fmt::X;

// Forces and masses are asked in kN and tonnes but stored 1000 times larger: a stored force of
// 10000 is shown as 10.0 (kN).
constexpr double kilo = 1000.0;
constexpr double big = 1.0e6;

std::string number(int b) { return I(b, 3); }

// Works for one MODBUO call on references to the caller's data and count. There is no working
// copy, so what was written before the input ends stays written.
class BuoyEditor : public EditorDialogue {
public:
    BuoyEditor(MooringDat& m, int& nbuoy, int nlchar, int nsegs, const UnitList& units)
        : EditorDialogue(units), m_(m), n_(nbuoy), nlchar_(nlchar), nsegs_(nsegs) {}
    void run();

private:
    void remove();
    void copy();
    void force_table();
    void drag_and_mass();
    void default_buoy();
    bool force_table(int b);
    // A real field of buoy data asked again (EditorDialogue::field); `changed` is set when it was
    // written. False at the end of the input.
    bool real(const std::string& question, float& f, double scale, double minimum, double maximum, bool& changed);
    void mark(int b) { MRKBUO(b, m_, nlchar_, nsegs_); }
    std::vector<int> existing() {
        int status = 0;
        // REAMIB rejects a limit below 1, hence the max. The status is dropped because the callers
        // just loop over the list, and an empty one does nothing.
        return REAMIB(*this, MAX_BUOYS, n_, std::max(n_, 1), 1, status);
    }

    MooringDat& m_;
    int& n_;
    int nlchar_, nsegs_;
};

void BuoyEditor::run() {
    static const std::vector<std::string> options{"DELETE DATA FOR BUOYS", "COPY DATA TO (NEW OR OLD) BUOYS",
                                                  "VERTICAL FORCE VERSUS POSITION", "DRAG FORCE COEFFICIENTS"};
    while (!ended()) {
        banner("SYSTEM.MODIFY.BUOY DATA");
        // Reached at the start or after the last buoy was deleted. The other actions need an
        // existing buoy, so only creating one is offered here.
        if (n_ == 0) {
            if (!yes("No buoys exist - create ?", 1)) return;
            copy();
            continue;
        }
        // Stops before a count outside the table can be used to address records.
        if (n_ < 0 || n_ > MAX_BUOYS) {
            text(2, 0, {"*** ERROR IN ROUTINE MODBUO ***", "Number of buoys = " + number(n_) + " Out of range"});
            pause();
            return;
        }
        const int choice = menu("MODIFY BUOY DATA", options, 1, 0);
        switch (choice) {
            case 1: remove(); break;
            case 2: copy(); break;
            case 3: force_table(); break;
            case 4: drag_and_mass(); break;
            default: return;
        }
    }
}

void BuoyEditor::remove() {
    heading("MODIFY BUOY DATA - DELETE BUOY DATA");
    text(2, 0, {"There exist " + number(n_) + " buoys", "Note: Only the last buoys can be deleted, ie. specifying",
                "NDEL buoys, the NDEL last buoys will be deleted"});
    int ndel = 0;
    if (ask("How many buoy numbers are to be deleted ?", ndel, 0, n_) < 0 || ndel <= 0) return;
    if (!yes("Are you sure ?", 0)) return;
    ndel = std::clamp(ndel, 0, n_);
    // the records of the deleted buoys stay as they are; their users are computed anew
    for (int b = n_ - ndel + 1; b <= n_; ++b) mark(b);
    n_ -= ndel;
    text(0, 0, {"There exist NOW " + number(n_) + " buoys"});
    pause();
}

void BuoyEditor::default_buoy() {
    const int b = 1;
    clear_record(m_.buoy_int, m_.buoy_real, b);
    // The number of points must be set before the table values, because the place of the forces in
    // the record depends on it.
    m_.nfz(b) = 1;
    m_.ibdty(b) = 1;
    m_.zbuoy(b, 1) = 0.0f;
    m_.fbuoy(b, 1) = 10000.0f;
    text(2, 0, {"*** WARNING ***, No BUOY DATA specified. The following",
                "default data is set (which may be modified after words)"});
    text(2, 0, {"Buoy No.                                = " + number(1),
                "Number of points in the force-vertical",
                "position table                          = 1",
                "Vertical position in the force-vertical",
                "position table (dummy)                  = 0.0    (m)",
                "Vertical force                          = 10.0   (kN)",
                "Horizontal drag force coefficient       = 0.0    (kN/(m/s)2)",
                "Vertical drag force coefficient  = 0.0    (kN/(m/s)2)",
                "Buoy mass = 0.0 (tonnes)",
                "Horizontal added mass coefficient  = 0.0    (non-dim.)",
                "Vertical added mass coefficient  = 0.0    (non-dim.)"});
    pause();
}

void BuoyEditor::copy() {
    heading("MODIFY BUOY DATA - COPY DATA TO (NEW OR OLD) BUOYS");
    text(1, 0, {"SELECT ONE OR MORE buoys to copy TO"});
    int status = 0;
    // The targets are chosen before any data is written, so leaving here with none chosen does not
    // create the default buoy.
    const std::vector<int> targets = REAMIB(*this, MAX_BUOYS, n_, MAX_BUOYS, 0, status);
    if (targets.empty()) return;
    int source = 1;
    if (n_ <= 0) {
        // With no buoy to copy from, record 1 is filled with default data and serves as the source
        // for the chosen targets. The count is still 0 here and rises in the loop below.
        default_buoy();
    } else {
        text(1, 0, {"SELECT ONE buoy to copy FROM"});
        const std::vector<int> from = REAMIB(*this, MAX_BUOYS, n_, 1, 1, status);
        if (from.empty() || from.front() < 1 || from.front() > n_) return;
        source = from.front();
    }
    for (int b : targets) {
        if (b < 1 || b > MAX_BUOYS) continue;
        // One step is enough because REAMIB hands out new numbers in rising order without gaps:
        // with 4 buoys and targets 2, 5 and 6, the count stays 4, then becomes 5 and 6.
        if (b > n_) n_ = std::min(n_ + 1, MAX_BUOYS);
        copy_record(m_.buoy_int, m_.buoy_real, b, source);
        mark(b);
    }
}

void BuoyEditor::force_table() {
    heading("MODIFY BUOY DATA - VERTICAL FORCE VERSUS POSITION");
    for (int b : existing())
        if (!force_table(b)) return;
}

bool BuoyEditor::real(const std::string& question, float& f, double scale, double minimum, double maximum,
                      bool& changed) {
    // Status 0 means a value was written, a positive one that the old value was kept, and a
    // negative one that the input ended. The flag is only ever raised, so one flag can collect the
    // changes of several questions.
    const int status = field(question, f, scale, minimum, maximum);
    if (status == 0) changed = true;
    return status >= 0;
}

bool BuoyEditor::force_table(int b) {
    text(2, 0, {"Input to buoy number " + number(b)});
    const int old = m_.nfz(b);
    // A stored count outside the table is offered as the nearest valid one. Taking that offer
    // counts as a change, since nfz then differs from old.
    int nfz = std::clamp(old, 1, MAX_BUOY_FORCE_POINTS);
    if (ask("Number of points in the force-vertical position table", nfz, 1, MAX_BUOY_FORCE_POINTS) < 0) return false;
    nfz = std::clamp(nfz, 1, MAX_BUOY_FORCE_POINTS);
    bool changed = nfz != old;
    // Only a valid old count tells where the old values lie. The record holds nfz positions, then
    // nfz forces, then five coefficients, so going from 2 points to 3 moves the coefficients from
    // words 5-9 to 7-11.
    if (old >= 1 && old <= MAX_BUOY_FORCE_POINTS && nfz != old) {
        // the five coefficients follow the table: they move with its length; the points kept are
        // offered again, new ones after the last
        std::array<float, BUOY_REALS> was{};
        // The whole record is copied first because old and new places overlap, and writing in
        // place would overwrite values still to be moved.
        for (int w = 1; w <= BUOY_REALS; ++w) was[static_cast<std::size_t>(w - 1)] = m_.buoy_real(w, b);
        auto at = [&](int w) { return was[static_cast<std::size_t>(w - 1)]; };
        for (int w = 1; w <= BUOY_REALS; ++w) m_.buoy_real(w, b) = 0.0f;
        // Must come before the loop: zbuoy and fbuoy find their words by the new count.
        m_.nfz(b) = nfz;
        for (int i = 1; i <= nfz; ++i) {
            // Points beyond the old table repeat the last old force, each 1 m above the one
            // before. Old positions 0 and 5 extended to 4 points give 0, 5, 6 and 7. A shorter
            // table just drops its last points.
            const int from = std::min(i, old);
            m_.zbuoy(b, i) = at(from) + static_cast<float>(i - from);
            m_.fbuoy(b, i) = at(old + from);
        }
        for (int c = 1; c <= 5; ++c) m_.buoy_real(2 * nfz + c, b) = at(2 * old + c);
    }
    m_.nfz(b) = nfz;
    // a single point's position is not asked (nor used): it stays as it is
    bool moved = false;  // the position before this one was answered anew
    for (int i = 1; i <= nfz; ++i) {
        if (nfz >= 2) {
            // the positions rise by at least 0.1 mm. The position in force is offered and taken, unless
            // the point before it was moved to or past it; then the next position above that is offered.
            const double lowest = i == 1 ? -big : static_cast<double>(m_.zbuoy(b, i - 1)) + 0.0001;
            const double z = m_.zbuoy(b, i);
            // If points lie at 0, 5 and 8 and the second is moved to 9, the third must be at least
            // 9.0001. Its 8 no longer fits, so 10.0001 is offered. Had the second moved to 7, the
            // 8 would still be offered.
            const bool in_force = !moved || (z >= lowest && z <= big);
            const int status = field("Vertical position for point no " + number(i) + "(m)", m_.zbuoy(b, i), 1.0,
                                     lowest, big, in_force, std::min(i == 1 ? 0.0 : lowest + 1.0, big));
            if (status < 0) return false;
            moved = status == 0;
            changed = changed || moved;
        }
        if (!real("Vertical force for point no " + number(i) + " (kN)", m_.fbuoy(b, i), kilo, -big, big, changed))
            return false;
    }
    if (changed) mark(b);
    return true;
}

void BuoyEditor::drag_and_mass() {
    heading("MODIFY BUOY DATA - DRAG FORCE COEFFICIENTS");
    for (int b : existing()) {
        const std::string n = number(b);
        bool changed = false;
        // The chain stops at the first question that meets the end of the input, so the later ones
        // are not asked.
        const bool done =
            real("Horizontal drag force coeff. for buoy no. " + n + " (kN/(m/s)2)", m_.cdh(b), kilo, -big, big, changed) &&
            real("Vertical drag force coeff. for buoy no. " + n + " (kN/(m/s)2)", m_.cdv(b), kilo, -big, big, changed) &&
            real("Mass of buoy No. " + n + " (tonnes)", m_.bmass(b), kilo, 0.0, big, changed) &&
            real("Horizontal added-mass coefficient of buoy No." + n + " (non-dim)", m_.cmh(b), 1.0, -big, big, changed) &&
            real("Vertical added mass coefficient of buoy No. " + n + " (non-dim)", m_.cmv(b), 1.0, -big, big, changed);
        // Comes before the test of done, so that values written before the input ended still mark
        // the users of the buoy.
        if (changed) mark(b);
        if (!done) return;
    }
}

void reamib_error(EditorDialogue& d, const std::vector<std::string>& more) {
    const int unit = d.screen();
    unit_write(unit, "");
    unit_write(unit, "");
    unit_write(unit, X(12) + "*** ERROR IN ROUTINE REAMIB ***");
    for (const auto& l : more) unit_write(unit, X(9) + l);
    d.pause();
}

}  // namespace

void MODBUO(MooringDat& m, int& nbuoy, int nlchar, int nsegs, const UnitList& units) {
    BuoyEditor(m, nbuoy, nlchar, nsegs, units).run();
}

// Returns the chosen buoy numbers in the order of choice, without duplicates. With icchck 1 only
// existing buoys can be chosen, with 0 new ones too. At most mxrbuo are returned, and an empty
// list means that nothing was chosen or the parameters were refused.
std::vector<int> REAMIB(EditorDialogue& d, int max, int nbuoy, int mxrbuo, int icchck, int& status) {
    status = 0;
    std::vector<int> chosen;
    max = std::clamp(max, 0, MAX_BUOYS);
    if ((icchck != 0 && icchck != 1) || mxrbuo < 1 || mxrbuo > max) {
        status = -1;
        reamib_error(d, {"INPUT PARAMETERS OUT OF RANGE:", "MXRBUO = " + number(mxrbuo) + " ICCHCK = " + number(icchck)});
        return chosen;
    }
    // a count beyond the table would offer numbers past it
    const int n = std::clamp(nbuoy, 0, max);
    d.text(1, 0, {"There exist " + number(n) + " buoys"});
    if (mxrbuo == 1)
        d.text(0, 0, {"You may select ONE of the " + number(icchck == 0 ? n + 1 : n) + " buoys"});
    else if (icchck == 1)
        d.text(0, 0, {"You may select upto " + number(mxrbuo) + " of these"});
    else
        d.text(0, 0, {"You may select " + number(mxrbuo) + " new or old buoys", "First you select among the OLD buoys,",
                      "afterwards specify how many NEW buoys you want,",
                      "and they will automatic be given no. " + number(n + 1) + ", " + number(n + 2) + " and so on."});
    const bool display = TEPUGSW(SW_DISPLAY) > 0;
    auto taken = [&](int b) { return std::find(chosen.begin(), chosen.end(), b) != chosen.end(); };
    if (mxrbuo == 1) {
        // The highest number allowed is also the default: the last buoy, or the next new one when
        // icchck is 0 and the table has room. Answering 0 chooses none.
        const int offered = std::min(icchck == 1 ? n : n + 1, max);
        int b = offered;
        if (d.ask("Buoy number", b, 0, offered) >= 0 && b >= 1 && b <= offered) chosen.push_back(b);
    } else {
        if (n == 0) {
            d.text(2, 1, {"No OLD buoys exist"});
        } else {
            const std::vector<std::string> help{"IB = integer  : Buoy no. IB will be selected",
                                                "IB = A        : All (possibles) buoys selected",
                                                "IB = E        : End of input (of old buoys)"};
            // Starting at 1 makes the help appear before the first answer, since 0 is a multiple
            // of 14 and differs from 1. It returns at 14, 28 and so on, and a refused answer at
            // the same count does not repeat it.
            std::size_t helped = 1;  // the count of chosen buoys at the last help text
            while (static_cast<int>(chosen.size()) < mxrbuo && !d.ended()) {
                if (chosen.size() % 14 == 0 && chosen.size() != helped) {
                    d.text(2, 1, help);
                    helped = chosen.size();
                }
                // The default is the lowest buoy not yet chosen, so accepting it repeatedly walks
                // through the buoys in order. Once none is left the default becomes "E", which
                // ends the selection.
                std::string word = "E";
                for (int b = 1; b <= n; ++b)
                    if (!taken(b)) {
                        word = number(b);
                        break;
                    }
                if (d.ask("Buoy number", word) < 0) break;
                const std::string w(stripped(word));
                // Adds the buoys not chosen yet in rising order, up to the limit, and ends the
                // selection of old buoys.
                if (w == "A" || w == "a") {
                    for (int b = 1; b <= n && static_cast<int>(chosen.size()) < mxrbuo; ++b)
                        if (!taken(b)) chosen.push_back(b);
                    break;
                }
                if (w == "E" || w == "e") break;
                int b = 0;
                if (!whole_answer(w, b)) {
                    refuse_answer("Buoy number", w, "not a whole number");
                    continue;
                }
                // A number already chosen is refused like one out of range, which keeps the list
                // free of duplicates.
                if (b < 1 || b > n || taken(b)) {
                    if (display)
                        unit_write(d.screen(), X(9) + "**ERROR INPUT BUOY NUMBER = " + number(b) + " NOT ACCEPTED");
                    refuse_answer("Buoy number", w, "no buoy that can be chosen");
                    continue;
                }
                chosen.push_back(b);
            }
        }
        if (icchck == 0 && static_cast<int>(chosen.size()) < mxrbuo && !d.ended()) {
            // New buoys are limited by the room left in the selection and in the table: with
            // mxrbuo 20, 3 chosen, max 20 and 18 buoys, the smaller of 17 and 2 allows 2.
            const int r = std::min(mxrbuo - static_cast<int>(chosen.size()), max - n);
            if (r < 1) {
                d.text(1, 0, {"It is not possible to select any NEW buoy numbers"});
            } else {
                int fresh = 0;
                // New numbers follow the last buoy directly. The copy action relies on this when
                // it raises the count by one for each.
                if (d.ask("How many NEW buoy numbers ?", fresh, 0, r) >= 0)
                    for (int j = 1; j <= std::clamp(fresh, 0, r); ++j) chosen.push_back(n + j);
            }
        }
    }
    if (chosen.empty()) {
        d.text(1, 0, {"No buoys are selected"});
    } else {
        d.text(1, 0, {"The following buoys are selected:"});
        if (display)
            for (std::size_t from = 0; from < chosen.size(); from += 16) d.text(0, 0, {number_row(chosen, from)});
    }
    // Numbers chosen before the input ended are still returned, so a caller that must tell this
    // case apart has to look at the status, not at the list.
    if (d.ended()) {
        status = -1;
        reamib_error(d, {});
    }
    return chosen;
}

// Sets ichmod to 1 for the characteristics of type 2 or 3 that have this buoy on at least one
// segment. It never clears a mark, so calls for several buoys add up.
void MRKBUO(int buoy, MooringDat& m, int nlchar, int nsegs) {
    nlchar = std::clamp(nlchar, 0, MAX_CHARACTERISTICS);
    nsegs = std::clamp(nsegs, 0, MAX_SEGMENTS);
    for (int c = 1; c <= nlchar; ++c) {
        if (m.linpty(c) != 2 && m.linpty(c) != 3) continue;
        for (int j = 0; j < std::clamp(m.nseg(c), 0, MAX_SEGMENTS_PER_CHAR); ++j) {
            // The segments of a characteristic are consecutive: first segment 4 with 3 segments
            // means 4, 5 and 6. Numbers outside 1 to nsegs are skipped before ibuoy is read.
            const int s = m.firstseg(c) + j;
            if (s >= 1 && s <= nsegs && m.ibuoy(s) == buoy) m.ichmod(c) = 1;
        }
    }
}

}  // namespace pelhor
