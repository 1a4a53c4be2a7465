#include "datafile/md_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "datafile/allocation.h"
#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/cio.h"
#include "datafile/cd_array.h"
#include "datafile/control.h"
#include "datafile/md_transfer.h"
#include "datafile/text_record.h"
#include "services/format.h"
#include "services/messag.h"
#include "services/text.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }
int nwr() { return DHS_DAT().area(HDR_NWR); }
int record_of(int ifile) { return FILE_SLOT_WORDS * ifile; }

// The error-return lines of MAOP02 and MACL02, with the flag in `width` digits.
void error_lines(const char* routine, int code, int width) {
    auto& c = DHS_DAT();
    c.IERR = code;
    for (int i = 0; i < 3; ++i) dhs_print("");
    dhs_print(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_print("");
    dhs_print("     ERROR FLAG =" + I(code, width));
}

// A two-word integer as its two words in the machine's order.
std::array<std::int32_t, 2> two_word_integer(long long value) {
    const std::int64_t v = value;
    std::array<std::int32_t, 2> words{};
    std::memcpy(words.data(), &v, sizeof v);
    return words;
}

// The value of a two-word integer read from file ifile (whose words come in the other order when the
// file was written on a machine of the other byte order).
long long two_word_value(int ifile, std::int32_t first, std::int32_t second) {
    const int indf = W(record_of(ifile) + FR_INDF);
    const bool swapped = indf >= 1 && W(indf + PACKET_IORG) == 2 && cio_swap_flag(W(indf + PACKET_DESCRIPTOR)) != 0;
    std::array<std::int32_t, 2> words{first, second};
    if (swapped) std::swap(words[0], words[1]);
    std::int64_t v = 0;
    std::memcpy(&v, words.data(), sizeof v);
    return v;
}

// Writes the words at ipt of file ifile (ipt advanced).
void put(int ifile, int& ipt, std::span<const std::int32_t> words) {
    MAWS02(ifile, ipt, static_cast<int>(words.size()), words);
}

void put_packet(int ifile, int& ipt, std::string_view name, std::span<const std::int32_t> block) {
    put(ifile, ipt, packet_name(name));
    put(ifile, ipt, block);
}

// The file's account set to "no account" (status 0), when CD storage holds accounts.
void clear_account(int ifile) {
    const auto& c = DHS_DAT();
    if (c.NCDA < 10 || c.cd_file <= 0) return;
    const AllocationAccount none{};
    int p = 10 * ifile + 1;
    NCDW01(10, p, ACCOUNT_WORDS, none);
}

// Takes the file's buffers out of the pool, writing the modified ones back when `write_back`.
// Returns 0, or the error code (-2 a write failed, -204 the chain loops, -255 the hashing table).
int empty_chain(int ifile, bool write_back) {
    auto& c = DHS_DAT();
    const int indx = record_of(ifile);
    const int indf = W(indx + FR_INDF);
    int code = 0;
    for (long long n = 0; W(indx + FR_HEAD) != indx; ++n) {
        const int lad = W(indx + FR_HEAD);
        if (!pool_buffer(lad) || n > c.area(HDR_NBUF)) {
            dhs_print("     CHAIN OF BUFFERS IS LINKED IN LOOP. N:" + I(n, 8));
            W(indx + FR_HEAD) = W(indx + FR_TAIL) = indx;
            return -204;
        }
        if (write_back && W(lad + BUF_OWNER) > 0) {
            const int ist = IOUT00(indf, nwr(), buffer_words(lad), W(lad + BUF_ADDRESS), indf);
            if (ist != nwr()) {
                dhs_print(" *** Error writing buffer to disk. IST:" + I(ist, 8));
                code = -2;
            }
        }
        if (release_buffer(lad) != 0) {
            dhs_print(" MACL02 Undetected error in hashing table." + I(lad, 10) + I(W(lad + BUF_ADDRESS), 12));
            c.trace.ist = -255;
            IOTR00(3);
            HCHK02();
            WALK();
            return -255;
        }
    }
    return code;
}

// Closes the file's unit and marks the file closed; an open extension file is closed with it and
// keeps its unit in its catalogue-index word for the next open.
void close_unit(int ifile) {
    const int indx = record_of(ifile);
    // a write still running on the file ends before its descriptor does
    finish_write_behind(indx);
    finish_md_transfer(ifile, "MACL02");
    if (W(indx + FR_KMAX) != 0 && W(indx + FR_INDF) >= 1) ICLO00(W(indx + FR_INDF));
    W(indx + FR_KMAX) = 0;
    W(indx + FR_MRC) = 0;
    const int link = W(indx - 1);
    if (link > 0) {
        W(indx - 1) = -link;
        const int ext = link / FILE_SLOT_WORDS;
        if (ext != ifile && ext >= 1 && ext <= DHS_DAT().area(HDR_NMDF)) {
            const int indf = W(link + FR_INDF);
            if (W(link + FR_KMAX) != 0) close_unit(ext);
            if (indf >= 1) W(link + FR_INDF) = W(indf + PACKET_UNIT);
        }
    }
}

// A file that failed to open is closed again without writing anything into it.
void discard(int ifile) {
    finish_md_transfer(ifile, "MAOP02");
    empty_chain(ifile, false);
    close_unit(ifile);
}

// Brings the header's end of data and the allocation account in the file up to date.
void update_packets(int ifile) {
    auto& c = DHS_DAT();
    const int indx = record_of(ifile);
    const long long mrc = W(indx + FR_MRC);
    if (mrc < 6) return;
    PacketHead head;
    if (read_packet_head(ifile, 1, mrc, head) && head.block_inside) {
        const std::string name(trimmed(head.name));
        if (name == "TUVELD" || name == "SCRATCH" || name == "UNKNOWN" || name == "EMPTY") {
            std::vector<std::int32_t> block(static_cast<std::size_t>(std::min(head.length, 10)), 0);
            int p = 1 + head.name_words;
            MARS02(ifile, p, static_cast<int>(block.size()), block);
            wait_md_transfer(ifile);
            const int itype = head.length > 3 && block.size() > 3 ? block[3] : 1;
            if (itype == 2 && head.length > 4) {
                p = 1 + head.name_words + 4;
                const auto words = two_word_integer(mrc);
                put(ifile, p, words);
            } else {
                // the end of data counts the file's words, whatever the library's integer length
                p = 1 + head.name_words + 1;
                const std::int32_t words[1] = {static_cast<std::int32_t>(mrc)};
                put(ifile, p, words);
            }
        }
    }
    if (c.area(HDR_NCDF) == 0 || c.NCDA < 10 || c.cd_file <= 0 || c.IERR < 0) return;
    AllocationAccount a{};
    if (!read_account(ifile, a) || a[ACC_STATUS] <= 1) return;
    // the account goes back only to its place among the control packets
    const long long isav = a[ACC_ISAV];
    if (isav < 1 || isav + account_packet_words(ifile) - 1 > std::min<long long>(nwr(), mrc)) return;
    int p = static_cast<int>(isav);
    put_account(ifile, p, a);
}

// MACL02 for one open file.
int close_one(int ifile) {
    auto& c = DHS_DAT();
    const int indx = record_of(ifile);
    const int kmax = W(indx + FR_KMAX);
    if (kmax == 0) {
        c.IERR = 209;
        if (c.IPSWMD >= 0) {
            dhs_print(" *** MD-FILE" + I(ifile, 5) + " IS NOT OPEN.");
            dhs_print("     NIPREA" + I(W(indx + FR_TYPE), 8) + " MRC" + I(W(indx + FR_MRC), 12) + " KMAX" + I(kmax, 12));
        }
        W(indx + FR_MRC) = 0;
        return 0;
    }
    const bool buffered = W(indx + FR_BLOCK_MODE) > 0;
    const int words = kmax < 0 ? -1 : (buffered ? W(indx + FR_MRC) : 0);
    if (kmax > 0 && buffered) update_packets(ifile);
    if (const WriteBehindResult r = finish_write_behind(indx); r.pending && !r.ok) {
        // the block stays modified in the chain: the write-back below tries it once more
        dhs_print(" *** Error from finish of asyncronous transfer. IST:" + I(r.ist, 10));
        error_lines("MACL02", -211, 5);
    }
    // an unbuffered transfer still running (LMASY 1) ends before the file is closed
    if (const int r = finish_md_transfer(ifile, "MACL02"); r < 1) {
        dhs_print(" *** Error from finish of asyncronous transfer. IST:" + I(r, 10));
        error_lines("MACL02", -211, 5);
    }
    const int code = empty_chain(ifile, true);
    if (code != 0) error_lines("MACL02", code, 5);
    // the extension file goes the same way
    const int link = W(indx - 1);
    if (link > 0 && link / FILE_SLOT_WORDS != ifile && W(link + FR_KMAX) != 0) close_one(link / FILE_SLOT_WORDS);
    close_unit(ifile);
    return words;
}

}  // namespace

std::array<std::int32_t, 3> packet_name(std::string_view name) {
    std::array<std::int32_t, 3> rec{};
    std::string text(name.substr(0, std::min<std::size_t>(name.size(), 8)));
    text.resize(8, ' ');
    int nchar = 0, nw = 0;
    TXCV00(text, nchar, rec, nw, 1);
    return rec;
}

long long packet_limit(int ifile) {
    const auto& c = DHS_DAT();
    if (ifile < 1 || ifile > c.area(HDR_NMDF)) return 0;
    return std::max(0, W(record_of(ifile) + FR_MRC));
}

bool read_packet_head(int ifile, long long ipt, long long limit, PacketHead& head) {
    head = PacketHead{};
    if (ipt < 1 || ipt > limit || DHS_DAT().IERR < 0) return false;
    std::array<std::int32_t, 6> words{};
    const int n = static_cast<int>(std::min<long long>(6, limit - ipt + 1));
    int p = static_cast<int>(ipt);
    MARS02(ifile, p, n, words);
    wait_md_transfer(ifile);  // the words are looked at here
    if (DHS_DAT().IERR < 0) return false;
    const std::span<std::int32_t> got(words.data(), static_cast<std::size_t>(n));
    TXSW00(ifile, got);
    head.name_words = words[0] % 256;
    head.name.assign(8, ' ');
    // every packet name of these files is an 8-character text record
    if (words[0] == 8 * 256 + 3 && n >= 4) {
        int nchar = 0, nw = 0;
        TXCV00(head.name, nchar, got, nw, 2);
        head.length = words[3];
        head.block_inside = head.length >= 1 && ipt + 3 + static_cast<long long>(head.length) - 1 <= limit;
    }
    return true;
}

void MAOP02(int ifile_arg, int& nws, int iunit, std::string& cname, std::string& cstat) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const int ifile = ifile_arg & 0x3FFFFFFF;
    const int files = c.area(HDR_NMDF);
    auto fail = [&](int code) { error_lines("MAOP02", code, 8); };
    if (ifile < 1 || ifile > files) {
        dhs_print(" *** FILE NUMBER IS WRONG" + I(ifile, 8) + " MAXIMUM" + I(files, 8));
        return fail(-202);
    }
    const std::string keyword(trimmed(cstat));
    int open_status = c.last_open_status;
    if (keyword == "NEW") open_status = 1;
    else if (keyword == "OLD" || keyword == "EXTEND" || keyword == "RESTART") open_status = 2;
    else if (keyword == "READ") open_status = 6;
    else if (keyword == "UNKNOWN" || keyword == "ANY") open_status = 3;
    else if (keyword == "SCRATCH") open_status = 5;
    const int indx = record_of(ifile);
    // a file is open while it has a maximum length
    if (W(indx + FR_KMAX) != 0) {
        dhs_print(" *** File is open, IFILE:" + I(ifile, 5));
        return fail(-208);
    }
    if (nws == 0 || nws == INT_MIN) {
        dhs_print("     *** NWS=0 I=" + I(ifile, 8) + " ILLEGAL FOR STANDARD VERSION ***");
        return fail(-206);
    }
    const int sector = nws == 1 ? nwr() : std::abs(nws);
    if (keyword == "NEW") {
        const int r = DAOP00(cname, 1);
        if (r != 0) {
            dhs_print("     RENAME failed, IER = " + I(r, 6));
            return fail(-205);
        }
    }
    const int indu = indx - 9;
    int mxphys = 0, istat = open_status;
    c.last_open_status = open_status;
    const int r = ICAT00(indu, sector, mxphys, iunit, cname, istat, 2);
    auto name_lines = [&] {
        dhs_print(std::string(17, ' ') + " NAME   " + std::string(trimmed(cname)));
        dhs_print(std::string(17, ' ') + " STATUS " + keyword);
    };
    if (r != 0) {
        c.IERR = r;
        if (c.IPSWMD != -1) {
            dhs_print(" *** MD-FILE" + I(ifile, 5) + " NOT OPENED. UNIT" + I(iunit, 5) + " INDEX" + I(indu, 5) + " STATUS:" + I(r, 5));
            name_lines();
        }
        cstat = "ERROR";
        W(indx + FR_KMAX) = 0;
        W(indx + FR_MRC) = 0;
        W(indx + FR_INDF) = 0;
        return;
    }
    if (c.IPSWMD >= 0) {
        dhs_print("     MD-FILE" + I(ifile, 5) + " OPENED ON UNIT" + I(iunit, 4) + " WITH INDEX" + I(indu, 4) + " MAX LENGTH=" +
                  I(mxphys, 15) + " WORDS AND BLOCKSIZE=" + I(sector, 6));
        name_lines();
    }
    if (nws != 1) nws = nws < 0 ? -sector : sector;
    W(indx + FR_STATUS) = 0;
    W(indx + FR_PENDING) = 0;
    W(indx + FR_TYPE) = c.NIPRL;  // until the file's header says otherwise
    W(indx + FR_BLOCK_MODE) = nws;
    W(indx + FR_KMAX) = mxphys;
    W(indx + FR_INDF) = indu;
    W(indx + FR_TAIL) = W(indx + FR_HEAD) = indx;
    W(indx + FR_MRC) = 0;
    if (mxphys == MXPHYS_SEQUENTIAL) {
        dhs_print("     *** ADDRESSABLE FILE ON MAGNETIC TAPE ILLEGAL FOR STANDARD VERSION ***");
        return fail(-203);
    }
    // protected against writing: opened for reading, or written in the other byte order
    if (keyword == "READ" || istat == 6) W(indx + FR_KMAX) = -mxphys;
    if (istat == 6 && open_status == 2) {
        const char* text = "Only Reading is allowed from existing file ";
        if (MESSAG_DAT().initialised) {
            MSGPUT(text);
            MSGUSE(2);
        } else {
            dhs_print(text);
        }
    }
    // an account left from an earlier file of this number never reaches this one
    if (keyword != "RESTART") clear_account(ifile);
    if (c.IERR < 0) return;
    if (nws < 0) return;  // unbuffered: no control packets

    const bool reading = keyword == "OLD" || keyword == "READ" || keyword == "EXTEND" || keyword == "RESTART";
    const bool writing = keyword == "NEW" || keyword == "SCRATCH" || keyword == "UNKNOWN" || keyword == "EMPTY";
    if (writing) {
        const int rl = c.NIPRL % 1000;
        W(indx + FR_TYPE) = c.NSPI > 1 ? 1000 * c.NSPI + rl : rl;
        int p = 1;
        // a file of two-word integers keeps its end of data as a two-word integer at data word 5
        const std::int32_t wide_header[7] = {7, 0, rl, 2, 0, 0, 0};
        const bool wide = c.NSPI == 2;
        if (keyword == "NEW") {
            const std::int32_t header[5] = {5, 0, rl, c.NSPI, 0};
            if (wide)
                put_packet(ifile, p, "TUVELD", wide_header);
            else
                put_packet(ifile, p, "TUVELD", header);
            std::string name(trimmed(cname));
            std::array<std::int32_t, 21> rec{};
            int nchar = 0, nw = 0;
            TXCV00(name, nchar, rec, nw, 1);
            const std::int32_t length[1] = {nw + 1};
            put(ifile, p, packet_name("FILENAME"));
            put(ifile, p, length);
            put(ifile, p, std::span<const std::int32_t>(rec.data(), static_cast<std::size_t>(nw)));
        } else {
            const std::int32_t header[3] = {3, 0, rl};
            if (wide)
                put_packet(ifile, p, keyword, wide_header);
            else
                put_packet(ifile, p, keyword, header);
        }
        if (iunit > 0) {
            int kmax = W(indx + FR_KMAX);
            ALMD03(ifile, nwr(), iunit, kmax, keyword, p);
        }
        const std::int32_t end[5] = {5, 0, 0, 0, 0};
        put_packet(ifile, p, "IEND", end);
        if (c.IERR < 0) return;
        cstat = "EMPTY";
        return;
    }
    if (!reading) return;

    // Read the packet chain: within the file's data and what the file holds, at most 1000 packets.
    W(indx + FR_MRC) = nwr();
    const long long extent = W(indu + PACKET_EXTENT);
    const long long held = extent >= 0 ? extent : (extent == -1 ? 0 : -extent);
    auto limit = [&] { return std::min<long long>(std::max(0, W(indx + FR_MRC)), held); };
    auto chain_failure = [&](long long pointer) {
        error_lines("MAOP02", -204, 8);
        dhs_print(" *** Control packet chain of MD-file" + I(ifile, 5) + " is damaged at pointer" + I(pointer, 12));
        cstat = "ERROR";
        discard(ifile);
    };
    auto type_failure = [&] {
        error_lines("MAOP02", -204, 8);
        std::string line = " *** Integer data type in file:" + I(ifile, 5) + " cannot be processed by this library version.";
        dhs_print(line);
        PRTL00(line, static_cast<int>(line.size()));
        cstat = "ERROR";
        discard(ifile);
    };
    bool results = false;
    long long p = 1;
    for (int packets = 1;; ++packets) {
        if (packets > PACKET_CHAIN_LIMIT) return chain_failure(p);
        PacketHead head;
        if (!read_packet_head(ifile, p, limit(), head)) {
            if (c.IERR < 0) return;
            if (p == 1) break;  // an empty file: no packets
            return chain_failure(p);
        }
        const std::string name(trimmed(head.name));
        const bool known = name == "TUVELD" || name == "FILENAME" || name == "ALLOCATE" || name == "EXTEND" ||
                           name == "RESULTS" || name == "IEXT";
        if (!known) break;  // IEND, or any other name, ends the chain
        if (!head.block_inside) return chain_failure(p);
        const long long data = p + head.name_words;  // the block's length word
        const long long next = data + head.length;
        std::vector<std::int32_t> block(static_cast<std::size_t>(std::min(head.length, 32)), 0);
        auto read_block = [&] {
            int q = static_cast<int>(data);
            MARS02(ifile, q, static_cast<int>(block.size()), block);
            wait_md_transfer(ifile);
            return c.IERR >= 0;
        };
        if (name == "TUVELD") {
            if (head.length < 3 || head.length > 10) return type_failure();
            if (!read_block()) return;
            const long long header_end = next - 1;
            long long end_of_data = block[1];
            const int rl = block[2];
            int itype = head.length > 3 ? block[3] : 1;
            if (rl < 1 || rl > 2) return type_failure();
            int type = rl;
            if (itype != c.NSPI) {
                // one-word integers read by a library of two-word integers: the end of data counts the
                // file's words either way, and the integers are converted as they move
                if (itype != 1) return type_failure();
                type = 1000 + rl;
            } else if (itype == 2) {
                if (head.length < 6) return type_failure();
                end_of_data = two_word_value(ifile, block[4], block[5]);
                if (end_of_data > INT_MAX) return chain_failure(data + 4);
                type = 2000 + rl;
            }
            if (end_of_data < 0) return chain_failure(data + 1);
            if (keyword == "OLD" && (end_of_data <= header_end || end_of_data <= nwr())) cstat = "EMPTY";
            // a header claiming data past the end of a direct-access file opened for reading describes
            // words the file does not hold: nothing is read beyond its end
            if (keyword == "READ" && extent >= 0) end_of_data = std::min(end_of_data, held);
            W(indx + FR_MRC) = static_cast<int>(end_of_data);
            W(indx + FR_TYPE) = type;
        } else if (name == "ALLOCATE") {
            if (iunit > 0) {
                int q = static_cast<int>(p);
                int kmax = W(indx + FR_KMAX);
                ALMD03(ifile, nwr(), iunit, kmax, cstat, q);
                if (c.IERR < 0) return;
            }
            if (keyword == "RESTART") break;
        } else if (name == "EXTEND") {
            // the file continues in the extension file set up for it (set_extension_file)
            if (!read_block()) return;
            std::string extension(80, ' ');
            if (block.size() > 5) {
                int nchar = 0, nw = 0;
                std::span<std::int32_t> rec(block.data() + 5, block.size() - 5);
                TXSW00(ifile, rec);
                TXCV00(extension, nchar, rec, nw, 2);
            }
            cname = std::string(trimmed(extension));
            const int link = W(indx - 1);
            const int ext = -link / FILE_SLOT_WORDS;
            // the data held here end at the packet's maximum length: at least the first block, at most
            // what the file can hold
            const long long limit_words = block.size() > 1 ? block[1] : 0;
            if (link >= 0 || ext == ifile || limit_words < nwr() || limit_words > std::abs(W(indx + FR_KMAX))) {
                c.IERR = -7;
                dhs_print("     Extension file control packet not defined.");
                dhs_print("     Unable to open Extension file:" + cname);
                discard(ifile);
                return;
            }
            W(indx + FR_KMAX) = W(indx + FR_KMAX) < 0 ? static_cast<int>(-limit_words) : static_cast<int>(limit_words);
            if (W(indx + FR_MRC) > limit_words) W(indx + FR_MRC) = static_cast<int>(limit_words);
            W(indx - 1) = -link;
            std::string ext_status = "EXTEND";
            int ext_nws = 1;
            const int ext_unit = W(-link + FR_INDF);
            MAOP02(ext, ext_nws, ext_unit, cname, ext_status);
            if (c.IERR < 0 || trimmed(ext_status) == "ERROR") {
                if (c.IERR >= 0) c.IERR = -7;
                dhs_print("     Unable to open Extension file:" + cname);
                W(-link + FR_INDF) = ext_unit;
                W(indx - 1) = link;
                cstat = "ERROR";
                discard(ifile);
                return;
            }
            // a protected file is protected in its extension too
            if (W(indx + FR_KMAX) < 0 && W(-link + FR_KMAX) > 0) W(-link + FR_KMAX) = -W(-link + FR_KMAX);
            cstat = "EXTEND";
        } else if (name == "RESULTS") {
            results = true;
            if (c.IPSWMD > 0) dhs_print("     MD-FILE" + I(ifile, 5) + " Is Tuveld direct access Results file.");
        } else if (name == "IEXT") {
            if (head.length < 3) return chain_failure(p);
            if (!read_block()) return;
            const long long target = W(indx + FR_TYPE) / 1000 == 2 ? block[1] : block[2];
            if (target < 1 || target > limit()) return chain_failure(target);
            p = target;
            continue;
        }
        p = next;
    }
    if (results) cstat = "RESULTS";
}

int set_extension_file(int ifile, int extension, int unit) {
    const auto& c = DHS_DAT();
    const int files = c.area(HDR_NMDF);
    if (ifile < 1 || ifile > files || extension < 0 || extension > files || extension == ifile || unit < 0) return -1;
    const int indx = record_of(ifile);
    if (W(indx + FR_KMAX) != 0 || W(indx - 1) > 0) return -1;  // not while the file is open with one
    if (extension == 0) {
        W(indx - 1) = 0;
        return 0;
    }
    const int ext = record_of(extension);
    if (W(ext + FR_KMAX) != 0) return -1;
    W(indx - 1) = -ext;
    W(ext + FR_INDF) = unit;
    return 0;
}

void MACL02(int ifil_arg) {
    auto& c = DHS_DAT();
    // closing runs whatever the error flag says: a file's data must reach the disk
    const int saved = c.IERR;
    c.IERR = 0;
    const int ifil = ifil_arg & 0x3FFFFFFF;
    const int files = c.area(HDR_NMDF);
    if (c.IPSWMD >= 3) dhs_print("     ENTERING MACL02 : IFIL=" + I(ifil, 5));
    int words = 0;
    if (ifil > files) {
        dhs_print(" *** FILE NUMBER IS WRONG" + I(ifil, 8) + " MAXIMUM" + I(files, 8));
        error_lines("MACL02", -201, 5);
        return;
    }
    if (ifil >= 1) {
        words = close_one(ifil);
    } else {
        for (int i = 1; i <= files; ++i) {
            const int indx = record_of(i);
            if (W(indx + FR_KMAX) > 0 && W(indx + FR_BLOCK_MODE) > 0) update_packets(i);
            c.IERR = 0;
        }
        CLOS02();
        for (int i = 1; i <= files; ++i) {
            const int indx = record_of(i);
            if (W(indx + FR_KMAX) != 0) words = W(indx + FR_KMAX) < 0 ? -1 : W(indx + FR_MRC);
            if (const int r = finish_md_transfer(i, "MACL02"); r < 1) {
                dhs_print(" *** Error from finish of asyncronous transfer. IST:" + I(r, 10));
                error_lines("MACL02", -211, 5);
            }
            close_unit(i);
        }
        if (c.area(HDR_NCDF) == 2) {
            for (int indx : {c.cd_master, c.cd_file})
                if (indx > 0) {
                    if (W(indx + FR_KMAX) != 0) ICLO00(W(indx + FR_INDF));
                    W(indx + FR_KMAX) = 0;
                }
            c.area(HDR_NCDF) = 0;
            c.cd_master = c.cd_file = 0;
        }
    }
    if (c.IPSWMD > 0) dhs_print("     LEAVING MACL02 : NW=" + I(words, 12));
    if (c.IERR == 0) c.IERR = saved;
}

}  // namespace pelhor
