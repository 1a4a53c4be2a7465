// The predefined data-group names of results files, by type code (10 x record kind + reference numbers).
#include "interfacefile/groups.h"

#include <algorithm>
#include <string>

#include "services/text.h"

namespace pelhor {

namespace {

// One predefined name with its type code; 31, for instance, stands for record kind 3 with one
// reference.
struct Predefined {
    const char* name;
    int type;
};

// The codes steer other code: PTAB73 takes the record kind and the number of references of a new
// table from here in preference to its argument, and TXSW73 treats the words of type 41 records
// from the fifth on as text. A name added under the wrong code is therefore stored and swapped
// wrongly.
const Predefined names[] = {
    {"CPDATA", 0},   {"GGELDES", 0},  {"CADATA", 0},   {"ASTR", 0},     {"RSUMMASS", 0},
    {"AMATRIX", 1},  {"HIERARCH", 1}, {"HSUPTRAN", 1}, {"HSUPSTAT", 1}, {"AMDFREQ", 1},  {"SCONCEPT", 1},
    {"SCONMESH", 1}, {"SCONPLIS", 1}, {"SPROSELE", 1}, {"SPROSECT", 1}, {"SPROMATR", 1}, {"SPROSEGM", 1},
    {"SPROHYDR", 1}, {"SPROCODE", 1}, {"SPROORIE", 1}, {"SPROECCE", 1}, {"SPROPILE", 1}, {"SPROSOIL", 1},
    {"RSUMLOAD", 1}, {"RSUMREAC", 1}, {"WDRESREF", 1},
    {"AMDSTIFF", 3}, {"AMDMASS", 3},  {"AMDDAMP", 3},  {"AMDLOAD", 3},  {"GSETMEMB", 3}, {"AMDDISP", 3},
    {"AMDACCL", 3},  {"AMDVELO", 3},
    {"IDENT", 20},   {"GBEAMG", 20},  {"GIORH", 20},   {"GUSYI", 20},   {"GCHAN", 20},   {"GBOX", 20},
    {"GPIPE", 20},   {"GBARM", 20},   {"GTONP", 20},   {"MISOSEL", 20}, {"MISOPL", 20},  {"MISOHL", 20},
    {"MISOHNL", 20}, {"MISOEML", 20}, {"MISOAL", 20},  {"MORSMEL", 20}, {"MORSSEL", 20}, {"MAXSPR", 20},
    {"MAXDMP", 20},  {"MGSPRNG", 20}, {"MGDAMP", 20},  {"BLDEP", 20},   {"GLMASS", 20},  {"BROT", 20},
    {"MORSSOL", 20}, {"ACFD", 20},    {"GDOBO", 20},   {"GLSEC", 20},   {"GIORHR", 20},  {"GCHANR", 20},
    {"GLSECR", 20},  {"MSHGLSP", 20}, {"MGLMASS", 20}, {"MGLDAMP", 20}, {"MGMASS", 20},  {"MCNT", 20},
    {"GCOORD", 21},  {"GELREF1", 21}, {"GELTH", 21},   {"ADDATA", 21},  {"BNBCD", 21},   {"BQDP", 21},
    {"BNDOF", 21},   {"BNTRCOS", 21}, {"GELMNT2", 21}, {"GELINT", 21},  {"GCROINT", 21}, {"GECCEN", 21},
    {"GUNIVEC", 21}, {"GELSTRP", 21}, {"BELFIX", 21},  {"MTRSOL", 21},  {"MTRMEL", 21},  {"MTRSEL", 21},
    {"GSLAYER", 21}, {"GSLPLATE", 21}, {"GSLSTIFF", 21}, {"GSEPSPEC", 21}, {"GECC", 21}, {"BRIGDI", 21},
    {"BRIGVE", 21},
    {"AME", 22},     {"BSELL", 22},   {"BNWALO", 22},  {"BEWALO1", 22},
    {"GNODE", 31},   {"GELMNT1", 31}, {"BEMASS1", 31}, {"BEDRAG1", 31},
    {"DATE", 40},    {"TEXT", 40},
    {"TDNODE", 41},  {"TDELEM", 41},  {"TDRESREF", 41}, {"TDSERIES", 41}, {"TDSUPNAM", 41}, {"TDSETNAM", 41},
    {"TDLOAD", 41},  {"TDSECT", 41},  {"TDMATER", 41}, {"TSLAYER", 41}, {"TDSCONC", 41},
    {"BNMASS", 51},  {"BGRAV", 51},   {"BRIGAC", 51},  {"BNIEQ", 51},
    {"BNDISPL", 52}, {"BNLOAD", 52},  {"BEUSLO", 52},  {"BEUVLO", 52},  {"BELLO2", 52},  {"BELOAD1", 52},
    {"BEISTE", 52},  {"BNTEMP", 52},  {"BNINCO", 52},  {"BNACCLO", 52}, {"BELLAX", 52},  {"BNLOAX", 52},
};

}  // namespace

// Gives the type code of a predefined name, or -1 for a blank or unknown one. Zero is a valid code
// (CPDATA has it), so callers must test for >= 0 and not for a non-zero result.
int predefined_type(std::string_view name) {
    // Only the first eight characters count and padding is trimmed, so "GNODE   " matches GNODE
    // and gives 31. The comparison is exact, so "gnode" is not found.
    const std::string_view key = trimmed(name.substr(0, std::min<std::size_t>(name.size(), 8)));
    if (key.empty()) return -1;
    for (const auto& p : names)
        if (key == p.name) return p.type;
    return -1;
}

}  // namespace pelhor
