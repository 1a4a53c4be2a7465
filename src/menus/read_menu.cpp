#include "menus/read_menu.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_file.h"
#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "model/linedyn_file.h"
#include "model/long_term_store.h"
#include "hydroprecalc/wamit_parameters.h"
#include "plots/curves/curve_file.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/system_file.h"
#include "model/thruster_file.h"
#include "model/vessel_data.h"
#include "services/format.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/current_coefficients.h"
#include "vesseldata/drift_coefficients.h"
#include "vesseldata/drift_damping.h"
#include "vesseldata/hdx_file.h"
#include "vesseldata/transfer_functions.h"
#include "vesseldata/vessel_mass.h"
#include "vesseldata/wind_coefficients.h"

namespace pelhor {

namespace {

constexpr std::string_view routine = "REASYS    ";
constexpr int wamit_parameter_unit = 54;

// An environment record as a failed pass names it.
std::string pass_record_name(int record, int unit) {
    return "record " + std::to_string(record) + " of the environment file " + unit_file_leaf(unit);
}

enum Item : int {
    MASS = 1, CURRENT, WIND, MOTION, DRIFT, ALL_DATA, MOORING, LINE_DYNAMICS, THRUSTERS, ATA, CURVES,
    ENVIRONMENT, RESPONSE
};

// What the menu keeps for the whole run.
struct ReadMenuState {
    WamitParameters wamit;
    int strip_model = 0;                 // last answer to the strip-model question
    double vessel_length = 0.0;          // m; only offered again as the present value
    double fp_to_cg = 0.0;               // m, forward perpendicular to the centre of gravity
    std::string environment_file = std::string(73, ' ');
    int environment_opened = 0;
    std::string mooring_id = std::string(72, ' ');
    std::string thruster_id = std::string(72, ' ');
    std::string ata_id = std::string(72, ' ');
};

ReadMenuState& state() {
    static ReadMenuState s;
    return s;
}

const std::array<std::string, 13>& menu_items() {
    static const std::array<std::string, 13> items = {
        fixed("MASS", 72),
        fixed("CURRENT AND DAMPING COEFFICIENTS", 72),
        fixed("WIND COEFFICIENTS", 72),
        fixed("MOTION TRANSFER FUNCTIONS", 72),
        fixed("WAVE-DRIFT COEFFICIENTS", 72),
        fixed("ALL DATA (as listed above)", 72),
        fixed("MOORING SYSTEM", 72),
        fixed("LINE DYNAMICS TRANSFER FUNCTIONS", 72),
        fixed("THRUSTER DATA", 72),
        fixed("AUTOMATIC THRUSTER ASSISTANCE DATA", 72),
        fixed("CURVE DATA", 72),
        fixed("READ ENVIRONMENT FILE", 72),
        fixed("WRITE RESPONSE FILE", 72),
    };
    return items;
}

// "SYSTEM READ" on the left and the program name in columns 54-59.
std::string menu_banner() {
    std::string banner(72, ' ');
    banner.replace(0, 11, "SYSTEM READ");
    banner.replace(53, 6, "PELHOR");
    return banner;
}

bool batch_mode() { return TEPUGSW(SW_BATCH) != 0; }

// Directions of a coefficient table must rise strictly (two equal ones count as unordered).
bool strictly_increasing(const FArray<float>& directions) {
    const auto d = directions.span();
    for (std::size_t i = 1; i < d.size(); ++i)
        if (!(d[i] > d[i - 1])) return false;
    return true;
}

enum class Next { pass, chain, leave };

// One pass of the menu after the answer: the open external read file, its kind and the item.
class ReadPass {
public:
    ReadPass(const UnitList& units, std::string& file_name, std::span<float, 6> position, int answer, int& status)
        : u_(units), name_(file_name), position_(position), answer_(answer), status_(status) {}

    // Runs the answer; returns whether the menu comes again.
    Next run();

private:
    Next vessel_items(int item);
    Next mass();
    Next current();
    Next wind();
    Next motion();
    Next drift();
    Next mooring();
    Next line_dynamics();
    Next thrusters();
    Next ata();
    Next curves();
    Next environment();

    // A failed read (the caller has set the item's flags to their failure values): the report, and
    // in a batch run the end of the menu with status -1.
    bool read_failed(int number, std::string_view line, int lines = 2);
    // Writes the report of a successful read: "Input file:" (unless the item runs chained behind
    // another one) and the heading block on the report and standard output units.
    void report_read(int item, std::string_view heading, std::string_view text);
    void input_file_block(int item);
    // In place of the heading block: what an HDX file does not give.
    void not_included(int item, std::string_view what) {
        input_file_block(item);
        both("");
        both("        * " + std::string(what) + " not included from HDX file");
        both("");
    }
    // An HDX file holds no current or wind coefficients: the item says so and the next one follows,
    // in batch runs too (nothing was refused).
    Next not_in_hdx(int item, std::string_view what, int& flag) {
        flag = 0;
        STATPAR.ISTATE(ISTFOR) = 0;
        not_included(item, what);
        return Next::chain;
    }
    void both(std::string_view line) {
        unit_write(u_(4), line);
        unit_write(u_(2), line);
    }
    void close_file();
    void pause();
    Next close_and_pause() {
        close_file();
        pause();
        return Next::pass;
    }
    Next leave_with(int status) {
        close_file();
        status_ = status;
        return Next::leave;
    }
    int read_unit() const { return kind_ == VESSEL_FILE_HDX ? -u_(3) : u_(3); }

    const UnitList& u_;
    std::string& name_;
    std::span<float, 6> position_;
    int answer_;
    int& status_;
    int kind_ = VESSEL_FILE_KORPA;
    std::string title_ = fixed("SYSTEM READ", 80);
};

void ReadPass::close_file() {
    int type = 0, nrec = 0, st = 0;
    FILADM(FILADM_CLOSE, 3, u_(3), 0, name_, type, nrec, title_, u_(2), st);
}

void ReadPass::pause() {
    int file = 0, result = 0, st = 0;
    std::array<int, 2> pair{0, 0};
    TEPUCON(file, result, pair, 1, st);
}

bool ReadPass::read_failed(int number, std::string_view line, int lines) {
    const std::string message[2] = {fixed(line, 80), std::string(80, ' ')};
    PELERR(routine, number, std::span<const std::string>(message, static_cast<std::size_t>(lines)), SEV_ERROR,
           u_(2));
    if (batch_mode()) {
        leave_with(-1);
        return true;
    }
    status_ = 0;
    return false;
}

void ReadPass::input_file_block(int item) {
    // reported once, by the item the user chose or by the first one of ALL DATA
    if (item != answer_ && !(answer_ == ALL_DATA && item == MASS)) return;
    unit_write(u_(4), "");
    unit_write(u_(4), "");
    unit_write(u_(4), "        Input file:  " + std::string(trimmed(name_)));
}

void ReadPass::report_read(int item, std::string_view heading, std::string_view text) {
    input_file_block(item);
    both("");
    both("        " + std::string(heading));
    both("        Text : ");
    both("        " + std::string(text));
}

Next ReadPass::run() {
    if (answer_ == ENVIRONMENT) return environment();
    if (answer_ == RESPONSE) {
        // a response file that could not be written fails the item (and ends a batch run)
        if (LTS_STORE(u_(2), u_(8), u_(9)) < 0) {
            status_ = batch_mode() ? -1 : 0;
            return status_ < 0 ? Next::leave : Next::pass;
        }
        return Next::pass;
    }
    if (answer_ < MASS || answer_ > CURVES) return Next::pass;

    int type = 0, nrec = 0, open_status = 0;
    FILADM(FILADM_OPEN, 3, u_(3), 1, name_, type, nrec, title_, u_(2), open_status);
    if (open_status < 0) {
        status_ = batch_mode() ? -1 : 0;
        return status_ < 0 ? Next::leave : Next::pass;
    }

    switch (answer_) {
    case MOORING: return mooring();
    case LINE_DYNAMICS: return line_dynamics();
    case THRUSTERS: return thrusters();
    case ATA: return ata();
    case CURVES: return curves();
    default: break;
    }

    // Vessel data: the kind of file from its name.
    std::string keyword;
    kind_ = vessel_file_kind(name_, answer_, &keyword);
    if (kind_ == VESSEL_FILE_HDX) {
        // the HDX file is read through its own units
        unit_close(u_(3));
        const std::string_view name = trimmed(name_);
        std::string_view base = name.substr(0, name.size() - 3);
        // the dot before the keyword goes with it; a name without that dot ("barghdx") keeps every
        // character of its own
        if (!base.empty() && base.back() == '.') base.remove_suffix(1);
        const std::array<int, 4> hdx_units{30, 31, 32, 33};
        int st = 0;
        OPNHYD(6, hdx_units, std::string(72, ' '), fixed(base, 72), keyword, st);
        if (st < 0) {
            status_ = batch_mode() ? -1 : 0;
            return status_ < 0 ? Next::leave : Next::pass;
        }
    } else if (kind_ == VESSEL_FILE_WAMIT && (answer_ == MOTION || answer_ == DRIFT)) {
        // the parameter file gets a unit of its own: on the external read unit it would close the
        // WAMIT file the item is about to read
        int st = 0;
        WAMPAR(wamit_parameter_unit, wamit_parameter_file(trimmed(name_)), state().wamit, u_(2), st);
        if (st != 0) {
            PELERR(routine, 2, "Not possible to read WAMIT out-file", SEV_WARNING, u_(2));
            return leave_with(batch_mode() ? -1 : st);
        }
    }
    return vessel_items(answer_ == ALL_DATA ? MASS : answer_);
}

// Items 1 to 5, one after the other as far as the chaining rules take them.
Next ReadPass::vessel_items(int item) {
    for (;; ++item) {
        Next next = Next::pass;
        switch (item) {
        case MASS: next = mass(); break;
        case CURRENT: next = current(); break;
        case WIND: next = wind(); break;
        case MOTION: next = motion(); break;
        default: next = drift(); break;
        }
        if (next != Next::chain || item == DRIFT) return next == Next::chain ? Next::pass : next;
    }
}

Next ReadPass::mass() {
    VesselDat& v = VESSEL_DAT;
    int st = 0;
    RMASS(kind_, read_unit(), v.DOF6, v, u_(2), st);
    if (st != 0) {
        v.mass_flag = 0;
        if (read_failed(1, "Vessel mass and added mass coefficients have not been read")) return Next::leave;
    } else {
        v.mass_flag = 1;
        report_read(MASS, "* Vessel mass and added mass", trimmed(v.mass_id));
        // a 6-DOF KORPA file's stiffness block has its own text
        if (kind_ == VESSEL_FILE_KORPA && v.DOF6 != 0 && !trimmed(v.stif_id).empty()) {
            both("");
            both("        * Hydrostatic stiffness");
            both("        Text : ");
            both("        " + std::string(trimmed(v.stif_id)));
        }
    }
    if (answer_ == ALL_DATA) return Next::chain;
    return close_and_pause();
}

Next ReadPass::current() {
    VesselDat& v = VESSEL_DAT;
    ReadMenuState& s = state();
    if (kind_ == VESSEL_FILE_HDX) return not_in_hdx(CURRENT, "Current force coefficients", v.current_flag);
    int st = 0;
    RDRACO(read_unit(), v.DOF6, v, u_(2), st);
    if (st != 0) {
        const std::string_view line = kind_ == VESSEL_FILE_HDX
                                          ? "Current coeff. not given on HALKO Hydrodynamic Result File"
                                          : "Current force coefficients have not been read";
        v.current_flag = 0;
        if (read_failed(2, line)) return Next::leave;
    } else {
        const std::vector<std::string> strip = {
            "For slender vessels a \"strip\" model is available for the",
            "calculation of quadratic drag forces.",
            "",
            "The drag force of each ship section is calculated based on the",
            "instantaneous crossflow velocity of each \"strip\"."};
        TEPUWBL(1, 1, static_cast<int>(strip.size()), strip);
        int file = 0, result = 0, qs = 0, present = 0;
        std::array<int, 2> pair{0, 0};
        TEPUYNQ(file, result, pair, "Do you want to use a \"strip\" model ?", present, s.strip_model, qs);
        if (qs < 0) return leave_with(qs);
        if (s.strip_model == 1) {
            const std::string types[1] = {"R"};
            const double range[2] = {0.01, 10000.0};
            int ints[1] = {0};
            std::string texts[1] = {std::string()};
            for (double* length : {&s.vessel_length, &s.fp_to_cg}) {
                const std::string names[1] = {length == &s.vessel_length
                                                  ? "Vessel length (m) :"
                                                  : "Length from FP to centre of gravity (positive)(m) :"};
                double value[1] = {*length};
                TEPUPAR(file, result, pair, names[0], 1, types, names, range, value, ints, texts, qs);
                if (qs < 0) return leave_with(qs);
                *length = value[0];
            }
        }
        v.current_flag = 1;
        STATPAR.ISTATE(ISTFOR) = 0;
        if (kind_ == VESSEL_FILE_HDX) {
            not_included(CURRENT, "Current force coefficients");
            v.current_flag = 0;
        } else {
            report_read(CURRENT, "* Current force coefficients", trimmed(v.ccurd_id));
        }
    }
    if (kind_ == VESSEL_FILE_HDX || (answer_ == ALL_DATA && v.current_flag != 0)) return Next::chain;
    return close_and_pause();
}

Next ReadPass::wind() {
    VesselDat& v = VESSEL_DAT;
    if (kind_ == VESSEL_FILE_HDX) return not_in_hdx(WIND, "Wind force coefficients", v.wind_flag);
    int st = 0;
    RWINCO(read_unit(), v.DOF6, v, u_(2), st);
    if (st != 0) {
        const std::string_view line = kind_ == VESSEL_FILE_HDX
                                          ? "Wind force coefficients not given on HALKO Hydrodynamic file"
                                          : "Wind force coefficients have not been read";
        v.wind_flag = 0;
        if (read_failed(3, line)) return Next::leave;
    } else {
        v.wind_flag = 1;
        STATPAR.ISTATE(ISTFOR) = 0;
        if (kind_ == VESSEL_FILE_HDX) {
            not_included(WIND, "Wind force coefficients");
            v.wind_flag = 0;
        } else {
            report_read(WIND, "* Wind force coefficients", trimmed(v.cwin_id));
        }
        if (!strictly_increasing(v.cwin.dir)) {
            v.wind_flag = 0;
            if (read_failed(15, "Direction of wind force coefficients are not given in increasing order"))
                return Next::leave;
            pause();
        }
    }
    if (kind_ == VESSEL_FILE_HDX || (answer_ == ALL_DATA && v.wind_flag != 0)) return Next::chain;
    return close_and_pause();
}

Next ReadPass::motion() {
    VesselDat& v = VESSEL_DAT;
    int st = 0;
    RWFMTRA(kind_, v, state().wamit, read_unit(), u_(2), st);
    if (st != 0) {
        v.wfm_state = 0;
        if (read_failed(4, "WF motion transfer functions have not been read", 1)) return Next::leave;
        return close_and_pause();
    }
    v.wfm_count += 1;
    v.wfm_state = 2;
    STATPAR.ISTATE(IMTFST) = 2;
    report_read(MOTION, "* WF-motion transfer functions", trimmed(v.wfm_id));
    both("");
    if (v.wfm_depth >= 100000.0f)
        both("        * Transfer functions correspond to infinite water depth");
    else
        both("        * Transfer functions correspond to a water depth of" + fmt::F(v.wfm_depth, 7, 0) + " m");
    if (!strictly_increasing(v.dir)) {
        v.wfm_state = 0;
        if (read_failed(16, "Direction of WF-motion transfer functions are not given in incr. order"))
            return Next::leave;
        pause();
    }
    if (answer_ == ALL_DATA && v.wfm_state != 0) return Next::chain;
    close_file();
    return Next::pass;
}

Next ReadPass::drift() {
    VesselDat& v = VESSEL_DAT;
    int st = 0;
    RWACOF(kind_, v.DOF6, v, state().wamit, v.wdamp_state, u_, st);
    if (st != 0) {
        v.drift_flag = 0;
        if (read_failed(5, "Wave drift force coefficients have not been read")) return Next::leave;
        close_file();
        return Next::pass;
    }
    v.drift_flag = 1;
    STATPAR.ISTATE(ISTFOR) = 0;
    report_read(DRIFT, "* Wave drift force coefficients", trimmed(v.cwad_id));
    if (v.wdamp_state == 0 || v.wdamp_state == 1) {
        unit_write(u_(4), "");
        unit_write(u_(4), v.wdamp_state == 0 ? "        No wave-drift damping coefficients found"
                                             : "        Wave-drift damping coefficients found");
        unit_write(u_(4), "");
    }
    if (!strictly_increasing(v.cwad.dir)) {
        v.drift_flag = 0;
        if (read_failed(17, "Directions of wave drift coefficients are not given in increasing order", 1))
            return Next::leave;
        pause();
    }
    int damping_status = 0;
    if (v.wdamp_state == 2) WDDAMP(v.cwad.damping, v.cwad.coef, v.cwad.dir, v.cwad.fre, v.wdamp_length, damping_status);
    if (v.wdamp_state == 2 && damping_status != 0) v.wdamp_state = 0;
    if (v.wdamp_state == 2) {
        v.wdamp_state = 1;
        const std::string line = fixed("Wave-drift damping coefficients are calculatedusing Aranha's method", 74);
        TEPUWBL(2, 2, 1, std::span<const std::string>(&line, 1));
        for (const std::string_view l : {std::string_view(), std::string_view(), std::string_view(line),
                                         std::string_view(), std::string_view()})
            unit_write(u_(4), l);
    }
    close_file();
    return Next::pass;
}

Next ReadPass::mooring() {
    ReadMenuState& s = state();
    FilePosition file_position{position_[0], position_[1], position_[2], position_[5]};
    int st = 0;
    read_mooring_system(u_(3), u_(2), file_position, s.mooring_id, st);
    position_[0] = file_position.x1;
    position_[1] = file_position.x2;
    position_[2] = file_position.x3;
    position_[3] = 0.0f;
    position_[4] = 0.0f;
    position_[5] = file_position.heading;
    init_characteristic();
    SYSDIM.left_inconsistent = 0;
    if (st != 0) {
        STATPAR.ISTATE(IMOODF) = 0;
        if (read_failed(10, "Mooring system data have not been read")) return Next::leave;
    } else {
        STATPAR.ISTATE(IMOODF) = 1;
        report_read(MOORING, "* Mooring system data", fixed(s.mooring_id, 72));
    }
    return close_and_pause();
}

Next ReadPass::line_dynamics() {
    int st = 0;
    std::string record(80, ' ');
    read_line_dynamics_file(u_(2), u_(3), record, LINEDYN_TF, st);
    if (st != 0) {
        STATPAR.ISTATE(ILTFRD) = 0;
        if (read_failed(6, "Line dynamics transfer functions have not been read")) return Next::leave;
    } else {
        STATPAR.ISTATE(ILTFRD) = 1;
        // the text shown is the record buffer as the reader leaves it
        report_read(LINE_DYNAMICS, "* Line dynamics transfer func.", fixed(record, 70));
    }
    return close_and_pause();
}

Next ReadPass::thrusters() {
    ReadMenuState& s = state();
    int st = 0;
    RTHRUS(u_(3), u_(2), THRUSTER_DAT, s.thruster_id, st);
    if (st != 0) {
        STATPAR.ISTATE(ITHRDF) = 0;
        THRUSTER_DAT.count = 0;
        if (read_failed(7, "Thruster data were not read")) return Next::leave;
    } else {
        // "thruster data read" means thrusters to compute with: a file that held none leaves the flag 0, so
        // that the ATA check on leaving and the thruster computations never work on an empty table
        STATPAR.ISTATE(ITHRDF) = THRUSTER_DAT.count > 0 ? 1 : 0;
        report_read(THRUSTERS, "* Thruster data", fixed(s.thruster_id, 70));
    }
    return close_and_pause();
}

Next ReadPass::ata() {
    ReadMenuState& s = state();
    int st = 0;
    read_dp_ata(u_(3), u_(2), s.ata_id, ATA_DAT, THRUSTER_DAT, st);
    if (st != 0) {
        STATPAR.ISTATE(IATA) = -1;
        ATA_DAT.state = -1;
        if (read_failed(8, "ATA system data were not read")) return Next::leave;
        close_file();
        return Next::pass;
    }
    const auto& mask = THRUSTER_DAT.dp_mask;
    int file = 0, result = 0, qs = 0;
    std::array<int, 2> pair{0, 0};
    if (mask[0] + mask[1] + mask[2] == 0) {
        // the mask values one blank apart: the free-format field widths differ from compiler to compiler
        const std::string lines[2] = {" At least one mode must be controlled by ATA system.",
                                      " Control mask = " + std::to_string(mask[0]) + " " + std::to_string(mask[1]) +
                                          " " + std::to_string(mask[2])};
        PELERR(routine, 11, lines, SEV_ERROR, u_(11));
        pause();
        close_file();
        return Next::pass;
    }
    report_read(ATA, "* ATA system data", fixed(s.ata_id, 72));
    const std::string note[1] = {"ATA system may be ON or OFF"};
    TEPUWBL(1, 1, 1, note);
    int present = 1, on = 1;
    TEPUYNQ(file, result, pair, "Is ATA system ON ?", present, on, qs);
    if (qs < 0) return leave_with(qs);
    ATA_DAT.state = on;
    STATPAR.ISTATE(IATA) = on;
    close_file();
    return Next::pass;
}

Next ReadPass::curves() {
    SysDim& dim = SYSDIM;
    dim.max_curves = MAX_CURVES;
    dim.max_curve_points = MAX_CURVE_POINTS;
    dim.curve_ints = CURVE_INTS;
    int count = 0, st = 0;
    REACUR(u_(3), u_(2), title_, MAX_CURVES, count, MAX_CURVE_POINTS, CURVE_DAT, st);
    // the curve store holds no more than its capacity whatever a reader returns
    dim.curves_read = st == 0 ? std::clamp(count, 0, MAX_CURVES) : 0;
    if (st != 0) {
        if (read_failed(9, "Curve data have not been read")) return Next::leave;
    } else {
        input_file_block(CURVES);
        both("");
        both("        * Curve data");
        both("        Number of curves read : " + fmt::I(dim.curves_read, 5));
    }
    return close_and_pause();
}

Next ReadPass::environment() {
    ReadMenuState& s = state();
    if (s.environment_opened == 0) assign_fixed(s.environment_file, "ENV.DAT");
    // Opened again whenever asked: FILADM leaves a file that is connected already as it is, and a
    // new name then reads the new file instead of the first one.
    int type = 0, nrec = 0, st = 0;
    FILADM(FILADM_OPEN, 7, u_(7), 1, s.environment_file, type, nrec, title_, u_(2), st);
    if (st < 0) {
        status_ = batch_mode() ? -1 : 0;
        return status_ < 0 ? Next::leave : Next::pass;
    }
    s.environment_opened = 1;
    // another file named (or the first) is read from its own start, not as more of the one before; the
    // same file goes on, and one read to its end stays there
    REAENV_FILE_OPENED(unit_file_name(u_(7)));
    std::vector<std::string> work(menu_items().begin(), menu_items().end());
    // the reader names its own failures; an error in the pass after it is named with the record
    LTS_DAT.pass_record.clear();
    // the pass belongs to the record this reading is at, also when it stopped before counting it (a
    // plain record whose SPECTRUM TYPE got no answer): named by the count, it would be the one before
    const int record = LTS_DAT.env_records + 1;
    const int found = REAENV(u_(7), type, work, title_, 70, STATPAR.ISTATE(ISTFOR));
    // the end of the file ends the long-term run; a record that fails ends it as a failure
    if (found != ENVFILE_RECORD) STOPRUN(found == ENVFILE_END ? 0 : 2);
    LTS_DAT.pass_record = pass_record_name(record, u_(7));
    return Next::pass;
}

// Leaving the menu with ATA on and thrusters read: the controlled thrusters must give at least as
// many thrust components as the DP control mask asks for.
void leaving_check(const UnitList& units, int& status) {
    if (STATPAR.ISTATE(ITHRDF) != 1 || STATPAR.ISTATE(IATA) <= 0) return;
    const ThrusterDat& t = THRUSTER_DAT;
    int n = 0;
    for (int i = 1; i <= std::clamp(t.count, 0, MAX_THRUSTERS); ++i)
        if (t.ithrdp[static_cast<std::size_t>(i)] > 1) n += 3 - t.ithrty[static_cast<std::size_t>(i)];
    const int m = t.dp_mask[0] + t.dp_mask[1] + t.dp_mask[2];
    if (n == 0) {
        ATA_DAT.state = STATPAR.ISTATE(IATA) = 1;
    } else if (n >= m) {
        ATA_DAT.state = STATPAR.ISTATE(IATA) = 2;
    } else {
        status = -1;
        const std::string lines[2] = {
            " ATA system must control at least " + std::to_string(m) + " components of thrust,",
            n == 1 ? std::string(" but only one component is available.")
                   : " but only " + std::to_string(n) + " components are available."};
        PELERR(routine, 13, lines, SEV_ERROR, units(11));
        int file = 0, result = 0, st = 0;
        std::array<int, 2> pair{0, 0};
        TEPUCON(file, result, pair, 1, st);
    }
}

}  // namespace

int vessel_file_kind(std::string_view file_name, int item, std::string* hdx_keyword) {
    const std::string_view name = trimmed(file_name);
    if (name.size() >= 3) {
        const std::string last = upper(name.substr(name.size() - 3));
        for (const char* keyword : {"HDX", "HDN", "HDU"}) {
            if (last == keyword) {
                if (hdx_keyword) *hdx_keyword = last + " ";
                return VESSEL_FILE_HDX;
            }
        }
    }
    // the extension: the text after the last dot of the file's own name
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return VESSEL_FILE_KORPA;
    const std::string_view extension = name.substr(dot + 1);
    const char first = extension.empty() ? ' ' : extension.front();
    if (item == MOTION) return first == '4' ? VESSEL_FILE_WAMIT : VESSEL_FILE_KORPA;
    if (item == DRIFT) return first == '8' || first == '9' ? VESSEL_FILE_WAMIT : VESSEL_FILE_KORPA;
    return upper(extension) == "OUT" ? VESSEL_FILE_WAMIT : VESSEL_FILE_KORPA;
}

std::string wamit_parameter_file(std::string_view file_name) {
    const std::string_view name = trimmed(file_name);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos)
        return std::string(name) + ".out";
    return std::string(name.substr(0, dot + 1)) + "out";
}

void reasys_reset() { state() = ReadMenuState{}; }

void REASYS(const UnitList& units, std::string& file_name, std::span<float, 6> position, int& status) {
    status = 0;
    const std::string banner[1] = {menu_banner()};
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        const int n = LTS_ISON() ? 13 : 11;
        std::string title = fixed("SYSTEM READ", 80);
        int file = 0, result = 0, choice = 0, menu_status = 0;
        std::array<int, 2> pair{0, 0};
        MENU(file, result, pair, title, n, menu_items(), 1, choice, menu_status);
        if (menu_status < 0) {
            status = menu_status;
            return;
        }
        if (choice == 0) {
            leaving_check(units, status);
            return;
        }
        TEPUWBL(2, 0, 0, {});
        ReadPass pass(units, file_name, position, choice, status);
        if (pass.run() == Next::leave) return;
    }
}

}  // namespace pelhor
