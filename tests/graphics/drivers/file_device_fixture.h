// A plot-file device under test: the package started with every driver installed and a fixed clock,
// the device opened on a new file of a scratch folder with the options given, and its text read back
// after the release.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/drivers/install.h"
#include "program_run.h"

namespace pelhor::test {

class FileDeviceTest : public ::testing::Test {
protected:
    // type: the device type; reset: the driver's own reset; file: the plot file's name.
    FileDeviceTest(int type, void (*reset)(), std::string file, std::string clock = "")
        : type_(type), reset_(reset), file_(std::move(file)), clock_(std::move(clock)) {}
    void SetUp() override {
        kavi_reset();
        reset_();
        install_graphics_drivers();
        set_graphics_clock(clock_);
        KAVI();
    }
    void TearDown() override {
        set_graphics_clock("");
        kavi_reset();
    }
    // Opens the device on a new file: the file's descriptor becomes option 1, `options` options 2 on.
    void open_device(std::vector<int> options) {
        const std::string name = dir_.file(file_);
        handle_ = DEVFIL(type_, name, static_cast<int>(name.size()));
        ASSERT_GE(handle_, 3);
        options.insert(options.begin(), handle_);
        NITOPT(options, static_cast<int>(options.size()));
        NITDEV(type_);
    }
    // Releases the device and returns what it wrote.
    std::string release_device() {
        RLSDEV(type_);
        ::close(handle_);
        return file_text(dir_.file(file_));
    }
    static void point(int item, float x, float y) {
        const std::array<float, 3> p{x, y, 0.0f};
        KVEMID(5, item, std::span<const float>(p), 3);
    }
    // Device text (group 7 item 1) placed by the points of items 5 and 9: two characters a word.
    static void send_text(const std::string& text) {
        const int n = static_cast<int>(text.size());
        KAVBUF.words[0] = 7 + 16 + 256 * n;
        for (int k = 0; k < n; k += 2)
            KAVBUF.words[static_cast<std::size_t>(1 + k / 2)] =
                (static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) << 8) |
                (k + 1 < n ? static_cast<unsigned char>(text[static_cast<std::size_t>(k + 1)]) : 0);
        KAVBUF.count = 1 + (n + 1) / 2;
        KVSEND();
    }
    ScratchDir dir_;
    int handle_ = -1;

private:
    int type_;
    void (*reset_)();
    std::string file_, clock_;
};

}  // namespace pelhor::test
