// Records of named data groups: read from the current direct-access input by reference numbers or
// one after another in the group's loop order, counted, decoded as text lines; written to the
// current direct-access output, whole or piece by piece. A record is a run of 4-byte words whose
// word 1 holds its length NWR as a real and whose reference numbers stand as reals in fixed words
// (one reference: word 2, word 3 for record kind 3; two: words 2 and 3, words 2 and 6 for kind 5;
// three: words 2, 3 and 4, words 2, 3 and 6 for kind 5); text words are carried bit for bit.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// The number of records of data group idgr (nrec) and the used extents along its nref references
// (iref, at least 3 elements). ierr 0, 7309 (no table), 7331 (unknown name) or an error.
void GNRC73(std::string_view idgr, int& nrec, std::span<int> iref, int& nref, int& ierr);
// The record at references iref(1 ... niref) into record(1 ... nwr), at most lenrec words.
// ierr 0, 7304 (cut to lenrec), 7305 (outside the table), 7306 (no record), 7309, 7351/7352 (a
// chained group: more records follow / the last), or an error (-7356 a record empty or destroyed).
void GRES73(std::string_view idgr, int& nwr, std::span<const int> iref, int niref, std::span<float> record, int lenrec,
            int& ierr);
// The next record of data group idgr in its loop order. ierr 7303 at the end of the group (the next
// call starts again), 7321 (table not completed), otherwise as GRES73.
void GREC73(std::string_view idgr, int& nwr, std::span<float> record, int lenrec, int& ierr);
// The same on an input of either form: on a sequential input the next record of the file whatever its
// group, its name returned in idgr, lenrec cut to the words returned of a long record of type 2, 3 or
// 5; ierr there 0, 7301/7302 (IEND), 7304, 7354 (FORMAT24 met), -7301 (end of the data) or an error.
void GREC73(std::string& idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr);
// Starts the reading of data group idgr again; iorder (not 0) becomes the loop order of the group and
// of groups restored later. ierr 0, 7303 (no records), 7309 (no table).
void RWDG73(std::string_view idgr, int iorder, int& ierr);
// A text record (TEXT, DATE or a text group) at references iref decoded: its name line into tname
// (ntname 0 or 1) and up to maxlin lines into tlines (nline); each text cut or blank-padded to its size().
void GTXT73(std::string_view idgr, std::span<const int> iref, int niref, std::string& tname, int& ntname, int maxlin,
            std::span<std::string> tlines, int& nline, int& ierr);

// Writes record(1 ... min(nwr, lenrec)) to data group idgr of the output (the group gets a temporary
// table when it has none). ierr 0, 7304 (the rest to follow through PREM73), 7305 (table extended),
// 7307 (a record at those references exists; nothing written) or an error.
void PRES73(std::string_view idgr, int nwr, std::span<const float> record, int lenrec, int& ierr);
// Writes the piece record(1 ... nwr) as words ipos on of the record at references iref(1 ... nref)
// (no references: the record last written); a piece reaching past the stored record moves it to a
// larger area. ierr 0, 7304, 7305, 7306, 7309, 7332 (ipos beyond the record) or an error.
void PREM73(std::string_view idgr, int nwr, std::span<const int> iref, int nref, int ipos, std::span<const float> record,
            int lenrec, int& ierr);

// Copies the whole current input results file into the current output, each in its form. iopt mod
// 10: 1 every group but HIERARCH and HSUPTRAN, 2 only those two, else every group. ierr 0, 7301 or
// 7302 (how a sequential input ended), 7308 (input and output are one file; nothing written) or an
// error.
void MRES73(int iopt, int& ierr);
// The next record of the input for the copy: as GREC73 (a sequential input returns the group's name
// in idgr), its messages naming GREC73_R.
void GREC73_R(std::string& idgr, int& nwr, std::span<float> record, int& lenrec, int& ierr);
// Words ipos on of the record at references iref(1 ... nref) of the direct-access input, or the next
// piece of the long record a sequential input is in, into record(1 ... nwr), at most lenrec words.
// ierr 0, 7304 (more follow), 7332 (nothing more), 7305, 7306, 7309, 7321 or an error.
void GREM73_R(std::string_view idgr, int& nwr, std::span<const int> iref, int nref, int ipos, std::span<float> record,
              int& lenrec, int& ierr);

}  // namespace pelhor
