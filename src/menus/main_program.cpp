/*
 * Runs a whole session: sets up the shared model data, the graphics and the dialogue, asks what
 * kind of run it is, opens the report, and then passes control between the menus until one asks
 * for the end or fails. The menus choose their successor by changing the code in PELHOR_RUN, which
 * also carries the vessel position, duration and reference point from one to the next. The order
 * of the set-up matters, since the report can be a print unit only once it is open, and the header
 * texts must be filled before the first page header is written.
 */
#include "menus/main_program.h"

#include <vector>

#include "datafile/md_file.h"
#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/low_frequency_forces.h"
#include "graphics/core/package_state.h"
#include "graphics/core/text.h"
#include "graphics/drivers/install.h"
#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "model/long_term_store.h"
#include "menus/mooring_menu.h"
#include "menus/response_menu.h"
#include "menus/single_line_menu.h"
#include "menus/system_menu.h"
#include "model/parameter_questions.h"
#include "model/report.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/vessel_data.h"
#include "response/slow_drift.h"
#include "services/entry_registry.h"
#include "services/front_page.h"
#include "services/named_values.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

PelhorRun PELHOR_RUN;

namespace {

// The identification texts as the main program holds them.
struct Identification {
    // The blanks give each text its width, because PROGID cuts or pads to the size it finds; an
    // empty string would stay empty.
    std::string name = std::string(6, ' ');
    std::string title = std::string(160, ' ');
    std::string version = std::string(10, ' ');
    std::string update = std::string(10, ' ');
    std::string notes = std::string(80, ' ');
    std::string date = std::string(11, ' ');
};

// The dialogue switch copies the main program hands to its questions.
struct Copies {
    int file = 1, result = 1;
    std::array<int, 2> print_pair{0, 0};
};

void write_macro_hint(int unit) {
    const std::string indent(7, ' ');
    unit_write(unit, "");
    unit_write(unit, "");
    unit_write(unit, indent + "*******************************************************");
    unit_write(unit, indent + "*** For information on the PELHOR macro file system ***");
    unit_write(unit, indent + "*** you can give the following command anywhere     ***");
    unit_write(unit, indent + "*** in the program: @HELP                           ***");
    unit_write(unit, indent + "*******************************************************");
    unit_write(unit, "");
    unit_write(unit, "");
}

// All lines inside the frame are 50 characters wide, as 3 + 44 + 3 in the blank ones, so a changed
// text must keep that width.
void write_closing_texts(int unit, const std::string& report_name) {
    const std::string indent(9, ' ');
    for (int i = 0; i < 20; ++i) unit_write(unit, "");
    unit_write(unit, indent + "Report written to file:");
    unit_write(unit, indent + report_name);
    const std::string stars(50, '*');
    const std::string frame = "***" + std::string(44, ' ') + "***";
    unit_write(unit, "");
    for (const std::string& line : {stars, stars, stars, frame,
                                    std::string("***     P E L H O R    T E R M I N A T E D     ***"), frame, stars,
                                    stars, std::string("******************************** TOLBERAN ********")})
        unit_write(unit, indent + line);
    unit_write(unit, "");
}

// Every MD-file of the data file system, with its buffers and the CD storage (nothing when the system
// was never started).
void close_data_files() { MACL02(0); }

}  // namespace

void PROGID(std::string& name, std::string& title, std::string& version, std::string& update,
            std::string& notes, std::string& date) {
    assign_fixed(name, "PELHOR");
    assign_fixed(title, "Mooring Analysis");
    assign_fixed(version, "6.3-05");
    assign_fixed(update, "");
    assign_fixed(notes, "");
    assign_fixed(date, "29-OCT-2010");
}

void REGMAIN() {
    // The cast only stores the address; a function pointer must be cast back to its own type
    // before it is called.
    REGVRS(reinterpret_cast<EntryAddress>(&PROGID));
    int status = 0;
    REGENT(&PELHOR, "AppMain", 7, status);
}

void PELHOR() {
    PelhorRun& run = PELHOR_RUN;
    UnitList& units = IOUNITS.units;

    // 1-3: the run-wide data of the model
    VESINI();
    THRINI();
    // The reset blanks every field of the run state, so it has to come before the report name is
    // set.
    run.reset();
    REPORT_HDR.reset();
    system_data_startup();
    assign_fixed(run.report_name, "REPORT.DAT");
    // the low-frequency force spectra reach the slow-drift wave forces of the response statistics
    set_WAVFOR(WAVFOR);

    // 4-6: program start with the listing "PELHOR.LIS" and its front page
    namval_put("OUTNAME", "PELHOR.LIS");
    Identification id;
    PROGID(id.name, id.title, id.version, id.update, id.notes, id.date);
    PRGSTA(id.name, id.title, id.version, id.update, id.notes, id.date, "SHORT");

    // 7: the graphics package with its drivers, and stroke font 2
    install_graphics_drivers();
    KAVI();
    CFONT(2);

    // 8: the dialogue
    const std::array<int, 2> no_print_units{0, 0};
    // The dialogue starts without print units; the first one is set once the report file is open.
    TEPUINI(1, 1, 1, 1, no_print_units, 0, 3, 11, units(1), units(2));

    Copies c;
    // 9: long-term simulation
    LTS_DAT.longterm = 0;
    {
        int present = 0, answer = 0, status = 0;
        TEPUYNQ(c.file, c.result, c.print_pair, "Long-term simulation ?", present, answer, status);
        // Only the answer 1 selects the simulation; anything else leaves it off.
        LTS_DAT.longterm = answer == 1 ? 1 : 0;
    }
    // 10: degrees of freedom, asked until the answer is 3 or 6
    int dof = 3;
    for (;;) {
        // The question's range lets 4 and 5 through, so they are refused below. Setting 3 again
        // makes the next round offer 3 and not the refused value.
        dof = 3;
        int status = 0;
        ask_int_parameter(c.file, c.result, c.print_pair, "Number of degrees of freedom (3 or 6)", dof, 3, 6, status);
        if (dof == 3 || dof == 6) break;
        refuse_answer("Number of degrees of freedom (3 or 6)", std::to_string(dof), "neither 3 nor 6");
    }
    VESSEL_DAT.DOF6 = dof == 6 ? 1 : 0;

    // 11: the macro hint
    write_macro_hint(units(2));

    // 12: the report file
    {
        int iftyp = 0, nrec = 0, status = 0;
        std::string prompt(80, ' ');
        FILADM(FILADM_OPEN, 4, units(4), 1, run.report_name, iftyp, nrec, prompt, units(2), status);
        // Nothing can be reported without this file, so the run ends here, after the data files
        // are closed, since STOPRUN ends the process.
        if (status < 0) {
            PELERR("PELHOR", 1, "Failed to open report file - program terminates", SEV_ERROR, units(2));
            close_data_files();
            STOPRUN(2);
        }
    }
    // 13: the report unit becomes the first print unit
    TEPUSSW(SW_PRINT1, units(4));

    // 14: the run title
    {
        int status = 0;
        TEPUTXT(c.file, c.result, c.print_pair, "Give text to identify the run.", 2, 50, run.title, status);
        // The title is one string of two 50-character lines. It must keep at least 50 characters,
        // or the second substr throws.
        assign_fixed(REPORT_HDR.title1, std::string_view(run.title).substr(0, 50));
        assign_fixed(REPORT_HDR.title2, std::string_view(run.title).substr(50, 50));
    }
    // 15-18: page header and front page of the report
    RUNDAT(run.date_time, run.date_values);
    // The line is 15 + 10 + 17 + 16 + 9 = 67 characters wide, and it needs the date text that
    // RUNDAT has just filled.
    REPORT_HDR.header_line = "PELHOR Version " + fixed(id.version, 10) + fixed(run.date_time, 17) +
                             std::string(16, ' ') + "TOLBERAN ";
    int page = 0;
    REPHDR(units, 0, 0, page);
    FRONTPG(units(4), id.name, id.title, id.version, id.update, id.notes, id.date, "SHORT");

    // the menu loop
    run.code = CODE_SYSTEM;
    run.status = 0;
    // Each pass runs one menu, which leaves the next code and, except for SILICO, a status. The
    // end code is tested before a menu runs and a negative status after it.
    for (;;) {
        if (run.code == CODE_END) break;
        // Single-line computations start from the counts as read, so any change another menu made
        // to the counts in use is dropped here.
        if (run.code == CODE_SINGLE_LINE) {
            SYSDIM.lines_in_use = SYSDIM.lines_read;
            SYSDIM.buoys_in_use = SYSDIM.buoys_read;
        }
        if (run.code == CODE_VESSEL_RESPONSE) {
            if (VESSEL_DAT.DOF6 == 1) {
                VESRES(units, run.position, run.duration, run.reference_point, run.code, run.status);
            } else {
                // a 3-degree-of-freedom response sees surge, sway and yaw only
                std::array<float, 3> three{run.position[0], run.position[1], run.position[5]};
                VESRES(units, three, run.duration, run.reference_point, run.code, run.status);
                // The three components go back to their own places; heave, roll and pitch keep the
                // values they had.
                run.position[0] = three[0];
                run.position[1] = three[1];
                run.position[5] = three[2];
            }
        } else if (run.code == CODE_SINGLE_LINE && SYSDIM.lines_in_use > 0) {
            // SILICO is given no status, so run.status keeps its earlier value, which cannot be
            // negative here.
            SILICO(run.position, run.code);
        } else if (run.code == CODE_MOORING_SYSTEM) {
            MOORCO(run.position, VESSEL_DAT.DOF6, run.code, run.duration, run.reference_point, units, run.status);
        } else {
            // This branch serves the system menu, any unknown code, and a single-line request
            // without lines. The last gets a message first and then the system menu, where a
            // system can be defined.
            if (run.code == CODE_SINGLE_LINE) {
                unit_write(units(2), "");
                unit_write(units(2), "");
                unit_write(units(2), " ** NO MOORING SYSTEM EXISTS **");
                unit_write(units(2), "");
                unit_write(units(2), "");
                int status = 0;
                TEPUCON(c.file, c.result, c.print_pair, 1, status);
            }
            SYSTM(units, run.position, run.duration, run.reference_point, run.code, run.status);
        }
        if (run.status < 0) break;
    }
    // Taken before the close-down, which may overwrite run.status with the status of closing the
    // report.
    const bool fatal = run.status < 0;
    if (fatal) PELERR("PELHOR", 2, "Fatal error - program terminates", SEV_ERROR, units(2));

    // close-down
    {
        int iftyp = 0, nrec = 0, status = 0;
        std::string prompt(80, ' ');
        FILADM(FILADM_CLOSE, 4, units(4), 0, run.report_name, iftyp, nrec, prompt, units(2), status);
        // A fatal status outlives a good close: -1 followed by 0 stays -1. In a sound run a close
        // status of -2 becomes the run's status and leads to exit status 2 below.
        run.status = fatal ? run.status : status;
        if (status >= 0) write_closing_texts(units(2), run.report_name);
    }
    // Has to precede STOPRUN, after which nothing more is executed.
    close_data_files();
    // a report that could not be written out completely is a failed run too
    if (fatal || run.status < 0) STOPRUN(2);
}

}  // namespace pelhor
