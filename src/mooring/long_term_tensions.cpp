/*
 * Turns the results of a line tension calculation into named values and offers them to the
 * long-term store. The item tables pair a label with a result element for the present combination
 * of LF and WF motion. The storing routine asks which of the calculated lines to keep, picks the
 * values by those elements, converts forces to kN and builds a fixed-width name for each. Names
 * and values travel in two parallel vectors, so both must be filled in the same order. The tension
 * results must already be in the command data when storing starts.
 */
#include "mooring/long_term_tensions.h"

#include <algorithm>

#include "linestatics/line_selection.h"
#include "model/error_reporter.h"
#include "model/long_term_store.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "response/response_dialogue.h"
#include "services/format.h"

namespace pelhor {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Pads on the left only: 7 in width 3 gives "007", while 1234 stays "1234" because nothing is cut.
// Negative values become 0.
std::string zero_padded(int value, int width) {
    std::string s = std::to_string(std::max(value, 0));
    return std::string(at(std::max(width - static_cast<int>(s.size()), 0)), '0') + s;
}

// A value of the result vectors as it is stored: tensions in kN, periods and safety factors as they are.
float stored(int element, float value) {
    // Every element not named here is divided by 1000, so a length or a number such as
    // TE_STATIC_ZL or TE_SEGMENT must be added to this test before it goes into an item table.
    const bool as_is = element == TE_LF_TZ || element == TE_WF_TZ || element == TE_SAFETY;
    return as_is ? value : value / 1000.0f;
}

// Offers values under names; a full store is reported with the text given.
void offer(const std::vector<float>& values, const std::vector<std::string>& names, int number, const char* text,
           int unit, int& status) {
    LTS_PICK(values, names, status);
    if (status != 0) PELERR("MAXTEN", number, text, SEV_ERROR, unit);
}

}  // namespace

std::string lts_item_name(int line, int segment, std::string_view item) {
    std::string name = "Line" + zero_padded(line, 3);
    if (segment > 0) name += " Seg" + zero_padded(segment, 2);
    name += ' ';
    std::string twenty(item.substr(0, std::min<std::size_t>(item.size(), 20)));
    twenty.resize(20, ' ');
    name += twenty;
    name.resize(64, ' ');
    return name;
}

// The labels go into the stored names unchanged, and their inner spacing differs between the cases
// ("Tz  Ten LF" here, "Tz    Ten LF" with both motions), so a label from one case does not match
// the other.
std::vector<TensionItem> tension_items(bool wf, bool lf, bool max, bool per_segment) {
    const char* total = max ? "Max Ten Tot" : "Min Ten Tot";
    if (lf && !wf)
        return {{"Static Ten", TE_STATIC},
                {"StDev  Ten LF", TE_LF_STD},
                {"Sign   Ten LF", TE_LF_SIG},
                {max ? "Max Ten LF" : "Min Ten LF", TE_LF_EXT},
                {"Tz  Ten LF", TE_LF_TZ},
                {total, TE_TOTAL},
                {per_segment ? "Safety fact" : "Min Sfact", TE_SAFETY}};
    if (wf && !lf)
        return {{"Static Ten", TE_STATIC},
                {"Base   Ten WF", TE_WF_BASE},
                {"StDev  Ten WF", TE_WF_STD},
                {"Sign   Ten WF", TE_WF_SIG},
                {max ? "Max Ten WF" : "Min Ten WF", TE_WF_EXT},
                {"Tz  Ten WF", TE_WF_TZ},
                {total, TE_TOTAL},
                {per_segment ? "Safety fact" : "Min Sfact", TE_SAFETY}};
    // Reached with both motions, and also when neither flag is set.
    return {{"Static Ten", TE_STATIC},
            {"StDev  Ten LF", TE_LF_STD},
            {"Sign   Ten LF", TE_LF_SIG},
            {max ? "Max Ten LF" : "Min   Ten LF", TE_LF_EXT},
            {"Tz    Ten LF", TE_LF_TZ},
            {"Base  Ten WF", TE_WF_BASE},
            {"StDev Ten WF", TE_WF_STD},
            {"Sign  Ten WF", TE_WF_SIG},
            {max ? "Max Ten WF" : "Min Ten WF", TE_WF_EXT},
            {"Tz  Ten WF", TE_WF_TZ},
            {total, TE_TOTAL},
            {per_segment ? "Safety fact" : " Min Sfact", TE_SAFETY}};
}

std::vector<TensionItem> anchor_items(bool wf, bool lf) {
    if (lf && !wf)
        return {{"Static TenAnc", TE_STATIC},
                {"StDev  TenAnc LF", TE_LF_STD},
                {"Max    TenAnc LF", TE_LF_EXT},
                {"Max    TenAnc", TE_TOTAL}};
    if (wf && !lf)
        return {{"Static TenAnc", TE_STATIC},
                {"StDev TenAnc", TE_WF_STD},
                {"Max TenAnc WF", TE_WF_EXT},
                {"Max TenAnc", TE_TOTAL}};
    return {{"Static TenAnc", TE_STATIC},      {"StDev  TenAnc LF", TE_LF_STD}, {"Max    TenAnc LF", TE_LF_EXT},
            {"Base   TenAnc", TE_WF_BASE},     {"StDev  TenAnc WF", TE_WF_STD}, {"Max    TenAnc WF", TE_WF_EXT},
            {"Max    TenAnc Tot", TE_TOTAL}};
}

void store_tension_results(const UnitList& units, const TensionCommandDat& t, std::string_view mode, bool all_lines,
                           int result_unit, int& status) {
    const MooringDat& m = MOORING_DAT;
    response::text_block(1, 1, {"Selection of lines for storage of tension results :"});
    const int n = static_cast<int>(t.selected.size());
    // Holds at least one element even when no line is selected.
    std::vector<int> chosen(at(std::max(n, 1)), 0);
    std::string prompt, help;
    int count = 0, st = 0;
    REAMIL(MAX_LINES, n, t.selected, count, chosen, n, 1, prompt, 80, help, 72, units(2), st);
    // Keeps the loop over the chosen lines within the n entries of the list.
    count = std::clamp(count, 0, n);

    // Any mode other than "MAX" gets the minimum labels.
    const bool max = mode == "MAX";
    const auto items = tension_items(t.wf, t.lf, max, t.per_segment);
    const auto anchors = anchor_items(t.wf, t.lf);

    if (all_lines) {
        std::vector<float> totals(at(MAX_LINES), 0.0f);
        // The results are indexed by the line number itself, the totals from 0, hence the shift by
        // one.
        for (int l = 1; l <= MAX_LINES; ++l) totals[at(l - 1)] = t.top[at(l)](TE_TOTAL);
        const std::vector<int> in_use = listed_lines();
        const auto h = highest_tensions(in_use, totals, [&](int l) { return CHKMET(l, t.method, t.itrfil) == 1; });
        if (h.line >= 1) {
            const std::vector<std::string> names{"Line with highest tension", "Highest tension (kN)",
                                                 "Line with second highest tension", "Second highest tension"};
            // Converted by hand because line numbers and tensions are mixed here; only the
            // tensions are scaled to kN.
            offer({static_cast<float>(h.line), h.tension / 1000.0f, static_cast<float>(h.second_line),
                   h.second / 1000.0f},
                  names, 11, "Max number of LTS numbers exceeded", result_unit, status);
        }
    }

    for (int k = 0; k < count; ++k) {
        const int l = chosen[at(k)];
        const auto place = std::find(t.selected.begin(), t.selected.end(), l);
        if (l < 1 || l > MAX_LINES || place == t.selected.end()) continue;
        const int column = static_cast<int>(place - t.selected.begin()) + 1;
        std::vector<float> values;
        std::vector<std::string> names;
        if (t.per_segment) {
            const int c = m.line_int(LI_LICHAR, l);
            // A characteristic number out of range gives no segments, so only the anchor values of
            // that line are stored.
            const int nseg = c >= 1 && c <= MAX_CHARACTERISTICS ? m.char_int(CI_NSEG, c) : 0;
            // Bounded by the array as well, since it may hold fewer segments than the
            // characteristic has.
            for (int s = 1; s <= std::min(nseg, t.segments.extent(2)); ++s) {
                values.clear();
                names.clear();
                for (const auto& item : items) {
                    values.push_back(stored(item.element, t.segments(item.element, s, column)));
                    names.push_back(lts_item_name(l, s, item.name));
                }
                offer(values, names, 12, "Max number of LTS results exceeded", result_unit, status);
            }
        } else {
            for (const auto& item : items) {
                values.push_back(stored(item.element, t.top[at(l)](item.element)));
                names.push_back(lts_item_name(l, 0, item.name));
            }
            offer(values, names, 12, "Number of values to be saved is exceeded", result_unit, status);
        }
        // Anchor values follow in both cases, one set per line even when the tensions are stored
        // per segment.
        values.clear();
        names.clear();
        for (const auto& item : anchors) {
            values.push_back(stored(item.element, t.anchor[at(l)](item.element)));
            names.push_back(lts_item_name(l, 0, item.name));
        }
        offer(values, names, 12, "Max number of LTS results exceeded", result_unit, status);
    }
}

}  // namespace pelhor
