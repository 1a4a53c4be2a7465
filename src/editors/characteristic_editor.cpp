/*
 * Lets the user edit line characteristics from a menu that comes back until the user leaves it or
 * the input ends. An editor object works directly on the model and on the caller's counters, so an
 * answer takes effect at once and there is no step that commits or undoes the edits. An edit first
 * has its characteristic numbers chosen by REAMIC, then puts its questions to them one after
 * another. Data for computed characteristics is kept per characteristic and per segment slot, and
 * changing it sets ichmod to ask for a new computation. Tables given directly are kept in the
 * lines that use the characteristic, so MODLCT and the copying spread a table over those lines and
 * set inireq there.
 */
#include "editors/characteristic_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "editors/records.h"
#include "editors/segment_editor.h"
#include "linestatics/range_question.h"
#include "model/line_characteristic.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::F;
using fmt::I;
using fmt::X;

constexpr float PI = 3.1415927f;
// The largest anchor depth (either sign) the system file takes, m: the anchor Z in force is offered and taken.
constexpr double kDeepestAnchor_m = 1.0e6;
// Worded in the plural; item() cuts off the final "s" for the menu entries that take a single
// characteristic in their wording.
constexpr const char* NOT_POSSIBLE = "Not possible to modify any of the selected line characteristics";

// True for linpty 2 (CAT) and 3 (FEM). A direct characteristic (1) gives false, and so does a
// value outside 1..3, which leaves such a characteristic out of the computation items until
// method() has given it a valid type.
bool computed(MooringDat& m, int ic) { return m.linpty(ic) == 2 || m.linpty(ic) == 3; }

class CharacteristicEditor : public EditorDialogue {
public:
    CharacteristicEditor(MooringDat& m, int& nlchar, int& slots, int& max_elements, int nlines, const UnitList& units)
        : EditorDialogue(units), m_(m), n_(nlchar), slots_(slots), max_elements_(max_elements), nlines_(nlines) {}
    void run();

private:
    void remove();
    void copy();
    void method();
    void item(int number);
    void default_characteristic();
    bool bottom_questions(int ic, std::string_view prompt);
    bool yes_no_field(std::string_view question, int& field, int fallback);
    bool real_field(std::string_view question, float& f, double scale, double minimum, double maximum,
                    double kept_min, double kept_max, double fallback);
    // The limit handed to REAMIC is at least 1, because it rejects a limit below 1 as an argument
    // error. The status can be dropped: an empty result already tells the callers that there is
    // nothing to edit. With one characteristic in use the limit is 1, so a single number is asked
    // for instead of the selection loop.
    std::vector<int> chosen_for_item() {
        int status = 0;
        return REAMIC(*this, MAX_CHARACTERISTICS, n_, std::max(n_, 1), 1, status);
    }
    void input_to(int ic) { text(1, 0, {"Input to line characteristic number " + I(ic, 3)}); }

    MooringDat& m_;
    // Characteristics in use are numbered 1..n_ without gaps; deletion takes numbers off the end
    // and copying adds them there, which keeps it so.
    int& n_;
    // Segment slots in use, handed to DELSEG, CRESEG and segment_count, since the segments of the
    // characteristics share one set of arrays.
    int& slots_;
    // Largest nnel among the characteristics; it has to be brought up to date after a change of
    // element numbers or a deletion.
    int& max_elements_;
    int nlines_;
};

// A stored value other than 0 or 1 is replaced before the question is put, so the fallback stays
// in the model even if the input ends at this question.
bool CharacteristicEditor::yes_no_field(std::string_view question, int& f, int fallback) {
    if (f != 0 && f != 1) f = fallback;
    return yes_field(question, f);
}

// The value in force is offered and taken (EditorDialogue::field) where the system file takes it
// ([kept_min, kept_max]); `fallback` is offered (and stored) for any other.
bool CharacteristicEditor::real_field(std::string_view question, float& f, double scale, double minimum,
                                      double maximum, double kept_min, double kept_max, double fallback) {
    // The range test is made in the unit of the question, not of the model: a tmax of 6.0e6 with
    // scale 1000 is tested as 6000 kN. The kept range may be wider than the range for new answers:
    // a stored tension of 0 counts as usable although a new one must be at least 0.01.
    const double v = f / scale;
    return field(question, f, scale, minimum, maximum, v >= kept_min && v <= kept_max, fallback) >= 0;
}

// Slope and friction are asked for only with bottom contact (ibotco 1); without it their stored
// values stay untouched and the result is still true. False means that a question was not
// answered, and the questions after it are skipped.
bool CharacteristicEditor::bottom_questions(int ic, std::string_view prompt) {
    if (!yes_no_field(prompt, m_.ibotco(ic), 1)) return false;
    if (m_.ibotco(ic) != 1) return true;
    return angle("Bottom slope (=0.=> Horizontal bottom) (DEG)", m_.anbot(ic), 180.0 / PI, -360.0, 360.0) >= 0 &&
           real_field("Friction coefficient between bottom and line", m_.fric(ic), 1.0, -1000.0, 1000.0, -1000.0,
                      1000.0, 1.0);
}

void CharacteristicEditor::run() {
    // The position in this list is the number that run() and item() act on: 1 to 3 have their own
    // methods, 4 to 18 go to item(), which picks its heading and segment flags by that number.
    // Moving or inserting an entry means changing those places too.
    static const std::vector<std::string> options{
        "DELETE DATA FOR LINE CHARACTERISTICS",
        "COPY DATA TO (NEW OR OLD) LINE CHARACTERISTIC",
        "METHOD FOR CALCULATION OF LINE CHARACTERISTICS",
        "DIRECT INPUT DATA",
        "BOTTOM TANGENT DATA (The remaining data is for computation type only)",
        "CURRENT FORCE IN COMPUTATION OF LINE GEOMETRY",
        "FAIRLEAD Z-COORDINATE",
        "ANCHOR Z-COORDINATE",
        "MAX TENSION IN THE LINE CHARACTERISTIC TABLE",
        "NUMBER OF SEGMENTS",
        "   NUMBER OF ELEMENTS",
        "   BUOY CONNECTED TO LOWER END OF THE SEGMENT",
        "   LENGTH OF SEGMENT",
        "   DIAMETER OF SEGMENT",
        "   ELASTICITY DATA",
        "   WEIGHT DATA",
        "   DRAG COEFFICIENTS",
        "   BREAKING LOAD"};
    while (!ended()) {
        banner("SYSTEM.MODIFY.LINE CHARACTERISTICS DATA");
        // Checked again on each turn of the menu, before n_ serves as a loop limit and an array
        // index in the edits below.
        if (n_ < 0 || n_ > MAX_CHARACTERISTICS) {
            text(1, 0, {"*** ERROR IN ROUTINE MODCHA ***", "Number of line characteristics = " + I(n_, 3) + ", Out of range"});
            pause();
            return;
        }
        // With nothing to edit, creating is the one choice offered, also after the last
        // characteristic has been deleted. If copy() ends without a selection, n_ is still 0 and
        // the question comes again.
        if (n_ == 0) {
            if (!yes("No line characteristics exist - create new ?", 1)) return;
            copy();
            continue;
        }
        const int choice = menu("MODIFY LINE CHARACTERISTICS DATA", options, 1, 0);
        if (choice <= 0) return;
        if (choice == 1)
            remove();
        else if (choice == 2)
            copy();
        else if (choice == 3)
            method();
        else
            item(choice);
    }
}

// Deletion lowers the count and leaves the records where they are. Keeping to the last numbers
// means that no remaining characteristic is renumbered, so references by number to those that stay
// hold good.
void CharacteristicEditor::remove() {
    heading("MODIFY LINE CHARACTERISTIC - DELETE DATA LINE CHAR.");
    text(1, 0, {"There exist " + I(n_, 3) + " line characteristcs"});
    if (n_ <= 0) {
        text(1, 0, {"No line characteristics to be deleted"});
        pause();
        return;
    }
    text(1, 0, {"Note: Only the last line char. numbers can be deleted, ie.",
                "specifying NDEL characteristics, the NDEL last characteristics", "will be deleted"});
    int ndel = 0;
    if (ask("How many line characteristic numbers are to be deleted ?", ndel, 0, n_) < 0 || ndel <= 0) return;
    if (!yes("Are you sure ?", 0)) return;
    // With 5 in use and 2 to delete, n_ becomes 3 and numbers 4 and 5 are free to be handed out
    // again as new ones.
    n_ -= std::clamp(ndel, 0, n_);
    // the blocks of the deleted numbers stay allocated; the largest element total is that of the rest
    max_elements_ = 0;
    for (int ic = 1; ic <= n_; ++ic) max_elements_ = std::max(max_elements_, m_.nnel(ic));
    text(1, 0, {"There exist NOW " + I(n_, 3) + " line characteristcs"});
    pause();
}

// Fills characteristic 1 and segment slot 1 directly, without CRESEG, so it fits only the case
// where no characteristic exists. copy() sets n_ to 1 before the call.
void CharacteristicEditor::default_characteristic() {
    MooringDat& m = m_;
    const int ic = 1;
    // Clearing comes first so that nothing from an earlier characteristic 1 survives in the fields
    // not set below, such as anbot and tpx3, which the listing shows as 0.0.
    clear_record(m.char_int, m.char_real, ic);
    m.linpty(ic) = 2;
    m.npocha(ic) = 40;
    m.nvl(ic) = 1;
    m.nseg(ic) = 1;
    m.firstseg(ic) = 1;
    // The element total of the characteristic; it must equal the sum over its segments, here the
    // 30 elements of the one segment set below.
    m.nnel(ic) = 30;
    m.ibotco(ic) = 1;
    m.icurli(ic) = 0;
    m.ichmod(ic) = 1;
    m.x3ganc(ic) = 100.0f;
    // Stored in N while the listing shows kN: 6.0e6 is its 6000.0 kN. In the same way emod 7.0e10
    // is 7.0E+7 kN/m2 and uwiw 195.5 is 0.1955 kN/m.
    m.tmax(ic) = 6.0e6f;
    m.fric(ic) = 1.0f;
    slots_ = std::max(slots_, 1);
    max_elements_ = std::max(max_elements_, 30);
    const int s = 1;
    clear_record(m.seg_int, m.seg_real, s);
    m.nel(s) = 30;
    m.nea(s) = 1;
    m.sleng(s) = 900.0f;
    m.dia(s) = 0.077f;
    m.emod(s) = 7.0e10f;
    m.emfact(s) = 1.0f;
    m.uwiw(s) = 195.5f;
    m.watfac(s) = 0.81f;
    m.cdn(s) = 1.5f;
    // a linear elastic segment as ELASTICITY DATA makes one, and the breaking load of the table's top,
    // so that the system is saved as a file the program reads and its safety factors mean something
    m.istrain(s) = 1;
    m.brkstr(s) = 6.0e6f;
    text(2, 0, {"*** WARNING ***, No LINE CHARACTERISTICS DATA specified. The following",
                "default data is set (may be modified later)"});
    // Both listings are fixed text and do not read the fields, so a changed default must be
    // changed here as well.
    text(1, 0,
         {"Line characteristic number " + I(ic, 3), "The program will compute the line characteristic table",
          "Number of entries in the line characteristic table = 40", "Number of vertical levels" + I(1, 3),
          "Model cable/seafloor contact?", "Current forces NOT inluded in computation of line geometry",
          "Bottom slope (rel. horizontal)          = 0.0    (deg)",
          "Fairlead Z-coordinate                   = 0.0    (m)",
          "Anchor Z-coordinate                     = 100.0  (m)",
          "Max tension in line characteristic     = 6000.0 (kN)", "Friction coeff. between line and bottom = 1.0"});
    pause();
    text(1, 0,
         {"Number of segments                      = 1", "Catenary type segment",
          "Number of elements                      = 30", "No buoy in end 1 of segment",
          "Segment length                          = 900.   (m)",
          "Diameter of segment                     = 0.077  (m)",
          "Elastic modulus                         = 7.0E+7 (kN/m2)",
          "Factor of elasticity                    = 1.0", "Unit weight in water                    = 0.1955 (kN/m)",
          "The ratio of weight in water and in air = 0.81", "Normal drag coefficient (nondim.)       = 1.5",
          "Longitudinal drag coefficient (nondim.) = 0.0",
          "Breaking load                           = 6000.0 (kN)"});
    pause();
}

// Targets are chosen before the source, and nothing is written until both are known, so giving up
// at either selection leaves the model as it was. With no characteristic in use the source is the
// default one, made on the spot as number 1.
void CharacteristicEditor::copy() {
    heading("MODIFY LINE CHARACTERISTIC - COPY DATA TO (NEW OR OLD) LINE CHARACT.");
    text(1, 0, {"SELECT ONE OR MORE line characteristics to copy TO"});
    int status = 0;
    const std::vector<int> targets = REAMIC(*this, MAX_CHARACTERISTICS, n_, MAX_CHARACTERISTICS, 0, status);
    if (targets.empty()) return;
    int source = 1;
    if (n_ >= 1) {
        text(1, 0, {"Select ONE line characteristic to copy FROM"});
        const std::vector<int> from = REAMIC(*this, MAX_CHARACTERISTICS, n_, 1, 1, status);
        if (from.empty()) return;
        source = from.front();
    } else {
        // For example, asking for 3 new ones here gives targets 1, 2 and 3: number 1 is the
        // default itself and is passed over in the loop, while 2 and 3 become copies of it.
        n_ = 1;
        default_characteristic();
    }
    for (int ic : targets) {
        if (ic < 1 || ic > MAX_CHARACTERISTICS) continue;
        // Steps of one are enough because REAMIC returns new numbers in rising order from the old
        // count plus 1: with 2 in use and targets 1, 3 and 4 the count goes 2, 3, 4. It is raised
        // before DELSEG and CRESEG, which are given n_.
        if (ic > n_) n_ = std::min(n_ + 1, MAX_CHARACTERISTICS);
        // A copy onto itself would have DELSEG release the very segments that are then to be read.
        if (ic == source) continue;
        m_.linpty(ic) = m_.linpty(source);
        m_.npocha(ic) = m_.npocha(source);
        m_.ichmod(ic) = m_.ichmod(source);
        // the copy is whole: without the levels a new characteristic kept nvl 0, and the lines put on
        // it failed their initialisation ("Illegal number of vertical points")
        m_.nvl(ic) = m_.nvl(source);
        for (int k = 1; k <= MAX_VERTICAL_LEVELS; ++k) m_.zllc(k, ic) = m_.zllc(k, source);
        // the direct tables live in the lines: those of the target's lines take the source's first level
        if (computed(m_, source)) {
            m_.nnel(ic) = m_.nnel(source);
            m_.ibotco(ic) = m_.ibotco(source);
            m_.icurli(ic) = m_.icurli(source);
            m_.anbot(ic) = m_.anbot(source);
            m_.tpx3(ic) = m_.tpx3(source);
            m_.x3ganc(ic) = m_.x3ganc(source);
            m_.tmax(ic) = m_.tmax(source);
            m_.fric(ic) = m_.fric(source);
            int st = 0;
            // The target's old segments go before new ones are made in the number the source has.
            // Both calls can change slots_ and the block starts, so firstseg is read after them,
            // not before.
            DELSEG(ic, m_, n_, slots_, screen(), st);
            CRESEG(ic, m_.nseg(source), m_, n_, slots_, MAX_SEGMENTS, screen(), st);
            // Slots are matched by their place in the block: with firstseg 4 for the source and 9
            // for the target, slot 4 is copied to 9, 5 to 10 and so on. A pair with either slot
            // outside 1..MAX_SEGMENTS is skipped.
            for (int j = 0; j < m_.nseg(ic); ++j) {
                const int to = m_.firstseg(ic) + j, from = m_.firstseg(source) + j;
                if (to < 1 || to > MAX_SEGMENTS || from < 1 || from > MAX_SEGMENTS) continue;
                copy_record(m_.seg_int, m_.seg_real, to, from);
            }
            update_element_total(ic, m_, max_elements_);
            // new segments: the target's lines get tables computed from them
            m_.ichmod(ic) = 1;
        } else {
            // Looks for the first line in list order that uses the source and has a table (ilcset
            // 1). If there is none, first stays 0 and no table is copied, though the target has
            // already taken over the type and number of entries.
            int first = 0;
            for (int k = 1; k <= nlines_ && first == 0; ++k)
                if (m_.lichar(m_.line_list(k)) == source && m_.ilcset(m_.line_list(k)) == 1) first = m_.line_list(k);
            for (int k = 1; k <= nlines_ && first != 0; ++k) {
                const int l = m_.line_list(k);
                if (m_.lichar(l) != ic || l == first) continue;
                // npocha of the target was copied from the source above, so the length is that of
                // the source's table. The clamp keeps the index within the arrays, and a count of
                // 0 copies no entries.
                for (int p = 1; p <= std::clamp(m_.npocha(ic), 0, MAX_TABLE_POINTS); ++p)
                    for (auto* t : {&m_.xllc, &m_.tenslc, &m_.txlc, &m_.tylc, &m_.tzlc, &m_.susplc, &m_.tenalc})
                        (*t)(p, 1, l) = (*t)(p, 1, first);
                // The line now has a table of its own and must be laid again on it.
                m_.ilcset(l) = 1;
                m_.inireq(l) = 1;
            }
        }
    }
}

// Sets the type, then asks for what that type needs. An unanswered question ends the whole edit,
// including the characteristics still waiting in the selection.
void CharacteristicEditor::method() {
    heading("MODIFY LINE CHARACTERISTICS - COMPUTATION METHOD");
    static const std::vector<std::string> methods{"Direct input characteristic", "To be computed by CAT",
                                                  "To be computed by FEM"};
    for (int ic : chosen_for_item()) {
        input_to(ic);
        // An invalid type is treated as direct input before it is remembered as the old one, so
        // choosing CAT or FEM then leads through the full set of questions below.
        if (m_.linpty(ic) < 1 || m_.linpty(ic) > 3) m_.linpty(ic) = 1;
        const int old = m_.linpty(ic);
        const int chosen = menu("Select line characteristic computation method", methods, 0, old);
        if (chosen < 1 || chosen > 3) return;
        m_.linpty(ic) = chosen;
        const bool entries = m_.npocha(ic) >= 3 && m_.npocha(ic) <= MAX_TABLE_POINTS;
        if (field("Number of entries in the line characteristic table", m_.npocha(ic), 3, MAX_TABLE_POINTS, entries,
                  MAX_TABLE_POINTS) < 0)
            return;
        // A direct table is typed in, not calculated, so the request for computation is taken back
        // here.
        if (chosen == 1) {
            int status = 0;
            MODLCT(*this, ic, m_, nlines_, status);
            m_.ichmod(ic) = 0;
            if (ended()) return;
            continue;
        }
        text(1, 0, {"The characteristic can be computed for one or two", "vertical levels. Two levels are required to make",
                    "line tensions dependent on vertical position ", "variations (static and quasistatic)"});
        const bool levels = m_.nvl(ic) >= 1 && m_.nvl(ic) <= MAX_VERTICAL_LEVELS;
        if (field("Number of vertical levels", m_.nvl(ic), 1, MAX_VERTICAL_LEVELS, levels,
                  std::clamp(m_.nvl(ic), 1, MAX_VERTICAL_LEVELS)) < 0)
            return;
        // A characteristic that was direct has not had its geometry and segments asked for by this
        // method, so they are gone through now. Going between CAT and FEM (2 to 3 or back) keeps
        // these data, since the same fields serve both types.
        if (old == 1) {
            if (!bottom_questions(ic, "Model cable/seafloor contact?")) return;
            if (!yes_no_field("Include current forces when computing line geometry ?", m_.icurli(ic), 0)) return;
            if (!real_field("Z-coordinate of fairlead (m)", m_.tpx3(ic), 1.0, -10000.0, 10000.0, -10000.0, 10000.0, 0.0)) return;
            if (!real_field("(Global) Z-coordinate of anchor (m)", m_.x3ganc(ic), 1.0, -kDeepestAnchor_m, kDeepestAnchor_m,
                            -kDeepestAnchor_m, kDeepestAnchor_m, 100.0)) return;
            if (!real_field("Max tension in the line characteristic table (kN)", m_.tmax(ic), 1000.0, 0.01,
                            kLargestTableTension_kN,
                            -kLargestTableTension_kN, kLargestTableTension_kN, 1000.0))
                return;
            segment_count(*this, ic, m_, n_, slots_, max_elements_);
            if (ended()) return;
        }
        // Set for a change between CAT and FEM too, and even when the same method is chosen again:
        // the number of entries or levels may have changed, and the table depends on them.
        m_.ichmod(ic) = 1;
    }
}

// Handles menu entries 4 to 18. Entry 4 applies to direct characteristics and the rest to computed
// ones; selected characteristics of the other kind are passed over, with a message only if none
// was suitable.
void CharacteristicEditor::item(int number) {
    static const char* headings[] = {
        "MODIFY LINE CHARACTERISTICS - DIRECT INPUT DATA",
        "MODIFY LINE CHARACTERISTICS - BOTTOM TANGENT DATA",
        "MODIFY LINE CHARACTERISTICS - CURRENT FORCE IN COMPUTATION OF LINE GEOMETR",
        "MODIFY LINE CHARACTERISTIC - FAIRLEAD Z-COORDINATE",
        "MODIFY LINE CHARACTERISTICS - ANCHOR Z-COORDINATE",
        "MODIFY LINE CHARACTERISTICS - MAX TENSION IN LINE CHAR. TABLE",
        "MODIFY LINE CHARACTERISTICS - SELECT NUMBER OF SEGMENTS",
        "MODIFY LINE CHARACTERISTICS - NUMBER OF ELEMENETS",
        "MODIFY LINE CHARACTERISTICS - BUOY CONNECTED TO END 1 OF THE SEGMENT",
        "MODIFY LINE CHARACTERISTICS - LENGTH OF SEGMENT",
        "MODIFY LINE CHARACTERISTICS - DIAMETER OF SEGMENT",
        "MODIFY LINE CHARACTERISTICS - ELASTICITY DATA",
        "MODIFY LINE CHARACTERISTICS - WEIGHT DATA",
        "MODIFY LINE CHARACTERISTICS - DRAG COEFFICIENTS",
        "MODIFY LINE CHARACTERISTICS - BREAKING LOAD OF SEGMENT"};
    if (number < 4 || number > 18) return;
    // Entry 4 uses heading 0 and entry 18 uses heading 14, the last of the 15.
    heading(headings[number - 4]);
    const std::vector<int> chosen = chosen_for_item();
    if (chosen.empty()) return;
    bool any = false;
    for (int ic : chosen) {
        const bool applies = number == 4 ? m_.linpty(ic) == 1 : computed(m_, ic);
        if (!applies) continue;
        any = true;
        input_to(ic);
        bool ok = true;
        switch (number) {
            case 4: {
                int status = 0;
                MODLCT(*this, ic, m_, nlines_, status);
                break;
            }
            case 5: ok = bottom_questions(ic, "Model cable/seafloor contact ?"); break;
            case 6: ok = yes_no_field("Include current forces when computing line geometry ?", m_.icurli(ic), 0); break;
            case 7: ok = real_field("Z-coordinate of fairlead (m)", m_.tpx3(ic), 1.0, -10000.0, 10000.0, -10000.0, 10000.0, 0.0); break;
            case 8: ok = real_field("Z-coordinate of anchor (m)", m_.x3ganc(ic), 1.0, -kDeepestAnchor_m, kDeepestAnchor_m,
                                    -kDeepestAnchor_m, kDeepestAnchor_m, 100.0); break;
            case 9:
                ok = real_field("Max tension in the line characteristic table (kN)", m_.tmax(ic), 1000.0, 0.01,
                                kLargestTableTension_kN, -kLargestTableTension_kN, kLargestTableTension_kN, 1000.0);
                break;
            case 10: segment_count(*this, ic, m_, n_, slots_, max_elements_); break;
            default: {
                // The flags tell MODSGD which segment fields to ask for. Elasticity, weight and
                // drag consist of two fields each, so entry 15 sets reals 2 and 3, entry 16 sets 4
                // and 5, entry 17 sets 6 and 7, and entry 18 is left with 8.
                SegmentFlags flags;
                if (number == 11) flags.ints[0] = 1;
                if (number == 12) flags.ints[1] = 1;
                if (number == 13) flags.reals[0] = 1;
                if (number == 14) flags.reals[1] = 1;
                if (number == 15) flags.reals[2] = flags.reals[3] = 1;
                if (number == 16) flags.reals[4] = flags.reals[5] = 1;
                if (number == 17) flags.reals[6] = flags.reals[7] = 1;
                if (number == 18) flags.reals[8] = 1;
                // j counts segments within the characteristic from 1; it is not a slot number. A
                // negative result ends the loop and, through ok, the edit.
                for (int j = 1; j <= m_.nseg(ic) && ok; ++j) ok = MODSGD(*this, j, ic, flags, m_, MAX_BUOYS) >= 0;
                // Done even if the loop broke off, because the segments answered before that may
                // already have new element numbers.
                update_element_total(ic, m_, max_elements_);
                break;
            }
        }
        // Comes before the return below, since answers given before the input ended are already
        // stored and make the computed table out of date. Entry 4 is left out because its table is
        // not computed.
        if (number >= 5) m_.ichmod(ic) = 1;
        if (!ok || ended()) return;
    }
    if (!any) {
        // Entries 4, 10 and 14 get the message with "characteristic"; the others keep
        // "characteristics".
        const bool singular = number == 4 || number == 10 || number == 14;
        text(1, 0, {singular ? std::string(NOT_POSSIBLE, std::string_view(NOT_POSSIBLE).size() - 1) : NOT_POSSIBLE});
        pause();
    }
}

}  // namespace

// Returns the old numbers in the order they were chosen, followed by the new ones in rising order;
// no number occurs twice. Mode 1 admits existing characteristics only, mode 0 new ones as well,
// and k is the most that may be chosen. Nothing is created here: the caller has to raise its
// count. Status -1 marks bad arguments, while an empty selection by the user keeps status 0.
std::vector<int> REAMIC(EditorDialogue& dialogue, int max, int nlchar, int k, int mode, int& status) {
    status = 0;
    std::vector<int> chosen;
    // max is limited first because both the count and the check of k below are measured against
    // it.
    max = std::clamp(max, 0, MAX_CHARACTERISTICS);
    nlchar = std::clamp(nlchar, 0, max);
    if ((mode != 0 && mode != 1) || k < 1 || k > max) {
        status = -1;
        dialogue.text(2, 0, {X(12) + "*** ERROR IN ROUTINE REAMIC ***", X(9) + "INPUT PARAMETERS OUT OF RANGE:",
                             X(9) + "MXRCHA = " + I(k, 3) + " ICCHCK = " + I(mode, 3)});
        return chosen;
    }
    dialogue.text(1, 0, {"There exist " + I(nlchar, 3) + " line characteristics"});
    dialogue.text(0, 0, {k == 1 ? "You may select ONE of the " + I(mode == 0 ? nlchar + 1 : nlchar, 3) + " line characteristics"
                                : "You may select up to " + I(k, 3) + " line characteristics"});
    if (mode == 0)
        dialogue.text(0, 0, {"First you select among the OLD line characteristics,",
                             "afterwards specify how many NEW line charateristics you want,",
                             "and they will automatically be given numbers " + I(nlchar + 1, 3) + "," +
                                 I(nlchar + 2, 3) + " and so on."});
    const int display = TEPUGSW(SW_DISPLAY);
    if (k == 1) {
        // With a single choice, a new characteristic is offered as the number after the last one:
        // with 3 in use, mode 0 takes 1..4 and mode 1 takes 1..3. When the numbers are used up,
        // max holds the limit. An upper limit of 0 means there is nothing to choose.
        const int upper = std::min(mode == 0 ? nlchar + 1 : nlchar, max);
        if (upper < 1) return chosen;
        int ic = 1;
        if (dialogue.ask("Line characteristic number", ic, 1, upper) < 0) return chosen;
        chosen.push_back(ic);
    } else if (nlchar == 0) {
        dialogue.text(1, 0, {"No OLD line characteristic exist"});
    } else {
        const std::vector<std::string> help{"IC = integer  : Line characteristic No. IC will be selected",
                                            "IC = A        : All (possible) line characteristics selected",
                                            "IC = E        : End of input (of old line characteristics)"};
        int answers = 0;
        while (static_cast<int>(chosen.size()) < k && !dialogue.ended()) {
            // The help appears before answers 1, 15, 29 and so on; refused answers count as well.
            if (answers % 14 == 0) dialogue.text(2, 1, help);
            ++answers;
            // Offers the lowest number not yet chosen, or E when none is left. With 3 in use,
            // taking the offer each time gives 1, 2, 3 and then the end.
            std::string word = "E";
            for (int c = 1; c <= nlchar; ++c)
                if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) {
                    word = I(c, 3);
                    break;
                }
            if (dialogue.ask("Line characteristic number", word) < 0) break;
            const std::string w(stripped(word));
            if (w == "A" || w == "a") {
                // "All" adds what has not been chosen yet and stops at the limit: with 5 in use, k
                // = 4 and number 3 already chosen, the result is 3, 1, 2, 4.
                for (int c = 1; c <= nlchar && static_cast<int>(chosen.size()) < k; ++c)
                    if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
                break;
            }
            if (w == "E" || w == "e") break;
            int c = 0;
            if (!whole_answer(w, c)) {
                refuse_answer("Line characteristic number", w, "not a whole number");
                continue;
            }
            // Duplicates are refused along with numbers out of range, since a number chosen twice
            // would be edited twice and would use up a place under the limit.
            if (c < 1 || c > nlchar || std::find(chosen.begin(), chosen.end(), c) != chosen.end()) {
                if (display > 0)
                    unit_write(dialogue.screen(),
                               X(9) + "**ERROR INPUT LINE CHARACTERISTIC NUMBER = " + I(c, 3) + " NOT ACCEPTED");
                refuse_answer("Line characteristic number", w, "no characteristic that can be chosen");
                continue;
            }
            chosen.push_back(c);
        }
    }
    if (mode == 0 && k > 1 && !dialogue.ended()) {
        // New ones are bounded by the places left in the selection and by the numbers left: with k
        // = 5, 2 chosen, 3 in use and max = 10 it is min(3, 7) = 3. The single choice does not
        // come here, as its range already included the new number.
        const int r = std::min(k - static_cast<int>(chosen.size()), max - nlchar);
        if (r < 1) {
            dialogue.text(1, 0, {"It is not possible to select any NEW line characteristic numbers"});
        } else {
            int fresh = 0;
            if (dialogue.ask("How many NEW line characteristics ?", fresh, 0, r) >= 0)
                for (int j = 1; j <= fresh; ++j) chosen.push_back(nlchar + j);
        }
    }
    if (chosen.empty()) {
        dialogue.text(1, 0, {"No line characteristics have been selected"});
    } else {
        dialogue.text(1, 0, {"The following line characteristics have been selected:"});
        for (std::size_t from = 0; from < chosen.size(); from += 16) dialogue.text(0, 0, {number_row(chosen, from)});
    }
    return chosen;
}

// Edits the first-level table in one line of the characteristic and then copies it to the other
// lines that use it. Status is -1 when no line uses the characteristic, and nothing is changed
// then.
void MODLCT(EditorDialogue& dialogue, int ic, MooringDat& m, int nlines, int& status) {
    status = 0;
    nlines = std::clamp(nlines, 0, MAX_LINES);
    int first = 0;
    std::vector<int> users;
    for (int k = 1; k <= nlines; ++k) {
        const int l = m.line_list(k);
        // The line number is checked before it serves as an index to lichar.
        if (l < 1 || l > MAX_LINES || m.lichar(l) != ic) continue;
        users.push_back(l);
        // The table is edited in the lowest line number, whatever the order of the list: lines
        // listed as 7, 3, 5 give first = 3.
        if (first == 0 || l < first) first = l;
    }
    // the tables live in the lines: without a line of this characteristic there is nowhere to keep one
    if (first == 0) {
        dialogue.text(1, 0, {"No line in use has line characteristic " + I(ic, 3) + ": its table cannot be kept"});
        status = -1;
        return;
    }
    const int n = std::clamp(m.npocha(ic), 1, MAX_TABLE_POINTS);
    auto at = [&](FArray<float>& t, int i) -> float& { return t(i, 1, first); };
    // the values in force offered and taken, each written only when answered with another
    auto index = [&](int i) {
        // Asks for the five values of one entry and stops at the first that is not answered, so an
        // entry can be left partly changed. Tensions are asked for in kN and held in N, hence the
        // scale of 1000.
        const std::string no = I(i, 3);
        return dialogue.field("Horizontal distance (m) for index no." + no, at(m.xllc, i), 1.0, -1.0e12, 1.0e12) >= 0 &&
               dialogue.field("Total line tension (kN) at fairlead for index no." + no, at(m.tenslc, i), 1000.0, -1.0e12,
                              1.0e12) >= 0 &&
               dialogue.field("Horizontal tension (kN) at fairlead for index no." + no, at(m.txlc, i), 1000.0, -1.0e12,
                              1.0e12) >= 0 &&
               dialogue.field("Suspended line length (m) for index no." + no, at(m.susplc, i), 1.0, 0.0, 1.0e12) >= 0 &&
               dialogue.field("Tenion (kN) at anchor for index no." + no, at(m.tenalc, i), 1000.0, -1.0e12, 1.0e12) >= 0;
    };
    auto show = [&] {
        std::vector<std::string> rows{"* LINE CHARACTERISTICS TABLE *", "INDEX  DISTANCE    TENSION    H.TENSION    SUSPL    TEN.ANCH",
                                      "  NO.  (m)         (kN)        (kN)       (m)       (kN)"};
        for (int i = 1; i <= n; ++i)
            rows.push_back(I(i, 5) + F(at(m.xllc, i), 10, 2) + F(at(m.tenslc, i) / 1000.0f, 11, 1) +
                           F(at(m.txlc, i) / 1000.0f, 12, 1) + F(at(m.susplc, i), 10, 1) +
                           F(at(m.tenalc, i) / 1000.0f, 11, 1));
        dialogue.text(1, 0, rows);
    };
    bool ok = true;
    // Going through the whole table is optional; single entries can be corrected afterwards. If
    // the input ends here, ok turns false and the correction loop is skipped, but the table is
    // still shown and shared out.
    if (dialogue.yes("Do you want to give ALL data ?", 1))
        for (int i = 1; i <= n && ok; ++i) ok = index(i);
    show();
    while (ok && !dialogue.ended()) {
        dialogue.text(1, 0, {"IP=integer: Index no IP in the table selected, IP=E: End of input"});
        std::string word = "E";
        if (dialogue.ask("Index no. to be modify", word) < 0) break;
        const std::string w(stripped(word));
        if (w == "E" || w == "e") break;
        int i = 0;
        if (!whole_answer(w, i)) {
            refuse_answer("Index no. to be modify", w, "not a whole number");
            continue;
        }
        if (i < 1 || i > n) {
            if (TEPUGSW(SW_DISPLAY) > 0)
                unit_write(dialogue.screen(), X(9) + "**ERROR INPUT INDEX NUMBER = " + I(i, 3) + " NOT ACCEPTED");
            refuse_answer("Index no. to be modify", w, "no index of the table");
            continue;
        }
        ok = index(i);
        show();
    }
    // every line of the characteristic keeps the edited table, and is laid again on it when the
    // editors are left
    for (int l : users) {
        m.inireq(l) = 1;
        if (l == first) {
            m.ilcset(l) = 1;
            continue;
        }
        for (int i = 1; i <= n; ++i)
            for (auto* t : {&m.xllc, &m.tenslc, &m.txlc, &m.tylc, &m.tzlc, &m.susplc, &m.tenalc})
                (*t)(i, 1, l) = (*t)(i, 1, first);
        m.ilcset(l) = 1;
    }
    m.ilcset(first) = 1;
}

// The three counters are references, so the caller sees new, copied and deleted characteristics on
// return. The number of lines is passed by value because lines are neither added nor removed here.
void MODCHA(MooringDat& m, int& nlchar, int& slots_in_use, int& max_elements, int nlines, const UnitList& units) {
    CharacteristicEditor editor(m, nlchar, slots_in_use, max_elements, nlines, units);
    editor.run();
}

}  // namespace pelhor
