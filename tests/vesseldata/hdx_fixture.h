// Hydrodynamic results files for tests, built from a list of records and written in each of the
// three forms by the layouts alone: formatted (name, then 1P,4E16.8 header and continuation lines
// of the count-carrying records; a TEXT header and its 72-column lines; IEND 0), unformatted (the same
// as records behind 4-byte length markers, IRECSIZE first) and direct access (through the test
// writer of results files, in either byte order). The fixture opens them as READ SYSTEM does, on the
// units 30 to 33, with the terminal output captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "datafile/md_file.h"
#include "interfacefile/results_writer.h"
#include "interfacefile/toolkit.h"
#include "services/files.h"
#include "services/messag.h"
#include "services/text.h"
#include "services/units.h"
#include "vesseldata/hdx_file.h"
#include "vesseldata/reader_fixture.h"

namespace pelhor::test {

struct HdxRecord {
    std::string group;
    std::vector<float> words;  // the whole record: word 1 its length, the references in words 2, 3
};

// The number of references of the groups the tests write.
inline int hdx_references(const std::string& group) {
    static const std::map<std::string, int> refs = {{"WGLOBDEF", 0}, {"WBODCON", 1},  {"WBODY", 1},    {"WDRESREF", 1},
                                                    {"W1MATRIX", 1}, {"W1MOTION", 2}, {"W2HDRIFT", 2}, {"W2MDRIFT", 2},
                                                    {"W2WDDMAT", 2}};
    return refs.at(group);
}

class HdxModel {
public:
    void add(const std::string& group, std::vector<float> after_length) {
        after_length.insert(after_length.begin(), static_cast<float>(after_length.size() + 1));
        records.push_back({group, after_length});
    }
    // gravity, density, depth code (0 deep, 1 finite) and depth
    void globals(float g, float rho, float code = 0, float depth = 0) { add("WGLOBDEF", {g, rho, code, depth}); }
    // body user number `user` under internal reference iref, with its 4 x 4 transformation (column by column)
    void body(int iref, int user, std::array<float, 9> axes = {1, 0, 0, 0, 1, 0, 0, 0, 1}) {
        add("WBODCON", {static_cast<float>(iref), static_cast<float>(user), 0});
        std::vector<float> b(31, 0.0f);
        b[0] = static_cast<float>(iref);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) b[static_cast<std::size_t>(15 + 4 * c + r)] = axes[static_cast<std::size_t>(3 * c + r)];
        b[30] = 1.0f;
        add("WBODY", b);
    }
    // result reference rref at heading index hi (value rad) and frequency index fi (value rad/s)
    void result(int rref, int hi, float heading, int fi, float frequency) {
        add("WDRESREF", {static_cast<float>(rref), 1, 2, 1, static_cast<float>(hi), heading, 2, static_cast<float>(fi), frequency});
    }
    // a 6 x 6 matrix of kind 11, 12, 22 or 31 given row by row
    void matrix(int k, int iref, int rref, int kind, const std::array<float, 36>& rows) {
        std::vector<float> w = {static_cast<float>(k), static_cast<float>(iref), static_cast<float>(iref), static_cast<float>(rref),
                                static_cast<float>(kind)};
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r) w.push_back(rows[static_cast<std::size_t>(6 * r + c)]);
        add("W1MATRIX", w);
    }
    void motion(int iref, int rref, const std::array<std::complex<float>, 6>& v) {
        std::vector<float> w = {static_cast<float>(iref), static_cast<float>(rref), 1};
        for (const auto& c : v) {
            w.push_back(c.real());
            w.push_back(c.imag());
        }
        add("W1MOTION", w);
    }
    void drift(const std::string& group, int iref, int rref, std::vector<float> values) {
        values.insert(values.begin(), {static_cast<float>(iref), static_cast<float>(rref)});
        add(group, values);
    }

    // Formatted: 1P,E16.8 fields by the C library's %16.8E.
    std::string formatted(bool with_end = true) const {
        std::string out;
        auto fields = [](const std::vector<float>& v, std::size_t from, std::size_t to) {
            std::string s;
            char b[40];
            for (std::size_t k = from; k < to; ++k) {
                std::snprintf(b, sizeof b, "%16.8E", static_cast<double>(v[k]));
                s += b;
            }
            return s;
        };
        for (const auto& r : records) {
            std::string name = r.group;
            name.resize(8, ' ');
            out += name + fields(r.words, 0, std::min<std::size_t>(4, r.words.size())) + "\n";
            for (std::size_t k = 4; k < r.words.size(); k += 4)
                out += std::string(8, ' ') + fields(r.words, k, std::min(k + 4, r.words.size())) + "\n";
        }
        if (!text.empty()) {
            out += "TEXT    " + fields({0, 0, static_cast<float>(text.size()), 72}, 0, 4) + "\n";
            for (auto l : text) {
                l.resize(72, ' ');
                out += l + "\n";
            }
        }
        if (with_end) out += "IEND            0.00\n";
        return out;
    }
    // Unformatted records, written on a unit.
    void unformatted(const std::string& path) const {
        UnitOpen spec;
        spec.file = path;
        spec.status = "REPLACE";
        spec.form = "UNFORMATTED";
        ASSERT_EQ(unit_open(48, spec), 0);
        auto header = [](std::string name, std::vector<float> v) {
            name.resize(8, ' ');
            v.resize(4, 0.0f);
            std::vector<std::byte> b(24);
            std::memcpy(b.data(), name.data(), 8);
            std::memcpy(b.data() + 8, v.data(), 16);
            return b;
        };
        unit_write_unformatted(48, header("IRECSIZE", {2, 1024}));
        for (const auto& r : records) {
            unit_write_unformatted(48, header(r.group, std::vector<float>(r.words.begin(), r.words.begin() + std::min<std::size_t>(4, r.words.size()))));
            if (r.words.size() > 4) {
                std::vector<std::byte> b(4 * (r.words.size() - 4));
                std::memcpy(b.data(), r.words.data() + 4, b.size());
                unit_write_unformatted(48, b);
            }
        }
        if (!text.empty()) {
            unit_write_unformatted(48, header("TEXT", {0, 0, static_cast<float>(text.size()), 72}));
            for (auto l : text) {
                l.resize(72, ' ');
                std::vector<std::byte> b(72);
                std::memcpy(b.data(), l.data(), 72);
                unit_write_unformatted(48, b);
            }
        }
        unit_write_unformatted(48, header("IEND", {0}));
        unit_close(48);
    }
    // Direct access through the test writer.
    void direct(const std::string& path, bool swapped) const {
        interfacefile_test::ResultsFileWriter w({.set = 1});
        std::map<std::string, int> group_of;
        std::map<std::string, std::array<long long, 3>> extent;
        for (const auto& r : records) {
            auto& e = extent[r.group];
            const int c = hdx_references(r.group);
            for (int k = 0; k < std::max(c, 1); ++k) e[static_cast<std::size_t>(k)] = std::max<long long>(e[static_cast<std::size_t>(k)], c == 0 ? 1 : static_cast<long long>(r.words[static_cast<std::size_t>(k + 1)]));
        }
        std::map<std::string, long long> appended;
        for (const auto& r : records) {
            if (!group_of.count(r.group)) {
                auto e = extent[r.group];
                if (hdx_references(r.group) == 0) {
                    long long n = 0;
                    for (const auto& q : records) n += q.group == r.group;
                    e[0] = n;
                }
                group_of[r.group] = w.group(r.group, hdx_references(r.group), {e[0] + 1, e[1] + 1, e[2] + 1});
            }
            const int c = hdx_references(r.group);
            std::array<long long, 3> refs{};
            if (c == 0) refs[0] = ++appended[r.group];
            for (int k = 0; k < c; ++k) refs[static_cast<std::size_t>(k)] = static_cast<long long>(r.words[static_cast<std::size_t>(k + 1)]);
            w.record(group_of[r.group], refs, std::vector<float>(r.words.begin() + 1, r.words.end()), c == 0 ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{2, 3, 4});
        }
        if (!text.empty()) w.text(w.group("TEXT", 40, {2, 0, 0}), 1, text, 72);
        w.write(path, swapped);
    }

    std::vector<HdxRecord> records;
    std::vector<std::string> text = {"Test vessel from a hydrodynamic analysis"};
};

// The forms a model is written in for a test.
enum class HdxForm { formatted, unformatted, direct, swapped };
inline const char* form_name(HdxForm f) {
    switch (f) {
        case HdxForm::formatted: return "formatted";
        case HdxForm::unformatted: return "unformatted";
        case HdxForm::direct: return "direct";
        default: return "direct, other byte order";
    }
}

class HdxTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        setenv("TMPDIR", dialogue_->dir().file("").c_str(), 1);
        scrnam_reset();
        DHS_DAT().reset();
        RESULTS_FILES().reset();
        MESSAG_DAT().reset();
        hdx_reset();
    }
    void TearDown() override {
        MACL02(0);
        DHS_DAT().reset();
        RESULTS_FILES().reset();
        MESSAG_DAT().reset();
        hdx_reset();
        unsetenv("TMPDIR");
        scrnam_reset();
        ReaderTest::TearDown();
        dialogue_.reset();
    }
    // A fresh terminal capture (in a new folder) whose input holds the answers; before any file.
    void answers(const std::string& text) {
        unsetenv("TMPDIR");
        dialogue_.reset();
        dialogue_.emplace(text);
        setenv("TMPDIR", dialogue_->dir().file("").c_str(), 1);
        scrnam_reset();
    }
    // Writes the model in the form as "<name>.<extension>" and opens it; the OPNHYD status.
    int open_model(const HdxModel& m, HdxForm f, const std::string& name = "ship", std::string extension = "") {
        const char* keyword = f == HdxForm::formatted ? "HDX" : (f == HdxForm::unformatted ? "HDU" : "HDN");
        if (extension.empty()) extension = keyword;
        const std::string path = file(name + "." + extension);
        if (f == HdxForm::formatted) write_file(path, m.formatted());
        else if (f == HdxForm::unformatted) m.unformatted(path);
        else m.direct(path, f == HdxForm::swapped);
        return open_hdx(name, std::string(keyword) + " ");
    }
    int open_hdx(const std::string& name, const std::string& keyword) {
        const std::array<int, 4> units{30, 31, 32, 33};
        int ierr = 0;
        OPNHYD(message_unit, units, std::string(72, ' '), pelhor::fixed(file(name), 72), keyword, ierr);
        return ierr;
    }
    static constexpr HdxForm all_forms[] = {HdxForm::formatted, HdxForm::unformatted, HdxForm::direct, HdxForm::swapped};
};

}  // namespace pelhor::test
