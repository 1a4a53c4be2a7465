/*
 * Shows the present choices for extreme value statistics once, then lets the user change them from
 * a menu until it is left or the input ends. Each choice writes straight to the caller's flags,
 * quantile or duration, so there is no final step that stores or cancels the changes. The type of
 * maximum and the quantile value are set by separate choices.
 */
#include "editors/statistics_editor.h"

#include <string>
#include <vector>

#include "editors/editor_dialogue.h"
#include "model/io_units.h"
#include "model/statpar.h"
#include "services/format.h"

namespace pelhor {

namespace {

// Offered in minutes, while the duration itself is kept in seconds: 180 corresponds to 10800 s.
constexpr float default_duration_min = 180.0f;
constexpr float default_quantile = 0.9f;

}  // namespace

void MODSTA(FArray<int>& istate, float& quantile, float& duration) {
    EditorDialogue d(IOUNITS.units);
    // Any flag value other than 1 is reported as non-Rayleigh. Both are read before the menu, so
    // the summary shows the state on entry.
    const bool rayleigh_lf = istate(IRAYLF) == 1, rayleigh_wf = istate(IRAYWF) == 1;
    d.text(2, 0, {"As default PELHOR assumes NON-Rayleigh distr. LF MOTIONS",
                  rayleigh_lf ? "At present, Rayleigh distr. LF MOTIONS are calculated"
                              : "At present, NON-Rayleigh distr. LF MOTIONS are calculated"});
    d.text(1, 0, {"As default PELHOR assumes NON-Rayleigh distr. WF TENSIONS",
                  rayleigh_wf ? "At present, Rayleigh distr. WF TENSIONS are calculated"
                              : "At present, NON-Rayleigh distr. WF TENSIONS are calculated"});
    std::vector<std::string> kind{"PELHOR may calculate EXPECTED maxima (default),",
                                  "MOST PROBABLE or MAXIMA based on QUANTILES."};
    // The codes 0, 1 and 2 are the ones menu choices 4, 5 and 6 store; any other code adds no line
    // on the present state.
    switch (istate(IEXTYP)) {
        case 0: kind.push_back("At present, EXPECTED maxima are calculated"); break;
        case 1: kind.push_back("At present, MOST PROBABLE maxima are calculated"); break;
        case 2: kind.push_back("Present quantile value:" + fmt::F(quantile, 5, 1)); break;
        default: break;
    }
    d.text(1, 0, kind);

    // The order is tied to the case numbers below, as the menu returns the position of the option.
    // A new option needs its case at the same position.
    static const std::vector<std::string> options{"DURATION;   Short term statistics",
                                                  "LF MOTION;  Rayleigh/Non-Rayleigh extremes",
                                                  "WF TENSION; Rayleigh/Non-Rayleigh extremes",
                                                  "EXPECTED MAXIMA should be calculated",
                                                  "MOST PROBABLE MAXIMA should be calculated",
                                                  "QUANTILE used to calculate maxima",
                                                  "Value of QUANTILE"};
    while (!d.ended()) {
        const int choice = d.menu("SET STATISTICAL PARAMETERS", options, 1, 0);
        if (choice <= 0) return;
        switch (choice) {
            case 1:
            {
                // A stored 7200 s is 120 minutes and counts as in force, whereas 0 s falls below
                // the 1 minute limit and the default is offered.
                const double minutes = duration / 60.0;
                d.field("Duration short-term stat. (min)", duration, 60.0, 1.0, 1200.0,
                        minutes >= 1.0 && minutes <= 1200.0, default_duration_min);
                break;
            }
            case 2:
            {
                d.text(2, 0, {"Calculation of maximum LF offset can be based on the",
                              "assumption that the motion peaks are Rayleigh-distributed", "or non-Rayleigh distributed"});
                const bool yes = d.yes("Assume Rayleigh-distributed peaks ?", istate(IRAYLF));
                // At the end of the input the returned value is no answer, so the old flag is
                // kept. The tension choice follows the same rule.
                if (!d.ended()) istate(IRAYLF) = yes ? 1 : 0;
                break;
            }
            case 3:
            {
                d.text(2, 0, {"For calculation of maximum WF tension, a non-Rayleigh method is",
                              "available with the Simplified Dynamic Model and the Element Method.",
                              "With the quasi-static method, Rayleigh-based extremes are calculated."});
                const bool yes = d.yes("Assume Rayleigh-distributed WF tension peaks?", istate(IRAYWF));
                if (!d.ended()) istate(IRAYWF) = yes ? 1 : 0;
                break;
            }
            case 4:
                istate(IEXTYP) = 0;
                d.text(1, 1, {"Expected maxima will be calculated"});
                break;
            case 5:
                istate(IEXTYP) = 1;
                d.text(1, 1, {"Most probable maxima will be calculated"});
                break;
            // Selects the method and reports the quantile already held; changing its value takes
            // choice 7, which in turn leaves the method as it is.
            case 6:
                istate(IEXTYP) = 2;
                d.text(1, 1, {"MAXIMA will be based on the" + fmt::F(quantile, 5, 3) + " quantile"});
                break;
            case 7:
            {
                // The range test uses float limits so that a stored 0.1 or 0.999 compares equal to
                // its limit; against double limits, rounding could place it outside.
                d.field("QUANTILE for calc. of maxima. (0.1 - 0.999)", quantile, 1.0, 0.1, 0.999,
                        quantile >= 0.1f && quantile <= 0.999f, default_quantile);
                break;
            }
            default: break;
        }
    }
}

}  // namespace pelhor
