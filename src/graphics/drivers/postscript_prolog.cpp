/*
 * Turns a stored colour prolog into the opening text for one set of output settings. The template
 * is walked by index, and a line is copied, rebuilt from a setting, or dropped in favour of its
 * grey counterpart. The image block is found by position and the other varying lines by their
 * text, so an edit to the template has to keep both kinds of test in step. The result depends on
 * the settings alone, and no state is kept between calls.
 */
#include "graphics/drivers/postscript_prolog.h"

#include <array>
#include <cmath>
#include <string_view>

namespace pelhor {

namespace {

// The prolog as written for colour output on rotated A4 pages with the default margins, showpage
// on, pixel size 2 and an example creation date; the places that vary are replaced line by line.
constexpr std::array<std::string_view, 136> colour_lines{
    R"(%!PS-Adobe-2.0 EPSF-1.2)",
    R"(%%Title: KAVI-F PostScript file)",
    R"(%%Creator: HALKO(KAVI-F))",
    R"(%%CreationDate: Fri Oct 15 10:20:30 2010)",
    R"(%%For: ?)",
    R"(%%Pages: (atend))",
    R"(%%BoundingBox: (atend))",
    R"(%%EndComments)",
    R"(save/Kv$Ps exch def/Kv$Sta{Kv$Dict begin}def)",
    R"(/Kv$Dict 52 dict def Kv$Dict begin/Kv$End{end}def)",
    R"(/PgSta{/gpag save def 20 816 translate -90 rotate)",
    R"(0.24 dup scale}def/PgEnd{gpag restore showpage}def)",
    R"(/ISO-Latin-1 [ 32 {/.notdef} repeat)",
    R"(/space /exclam /quotedbl /numbersign /dollar /percent /ampersand)",
    R"(/quoteright /parenleft /parenright /asterisk /plus /comma /minus)",
    R"(/period /slash /zero /one /two /three /four /five /six /seven /eight)",
    R"(/nine /colon /semicolon /less /equal /greater /question /at /A /B /C /D)",
    R"(/E /F /G /H /I /J /K /L /M /N /O /P /Q /R /S /T /U /V /W /X /Y /Z)",
    R"(/bracketleft /backslash /bracketright /asciicircum /underscore)",
    R"(/quoteleft /a /b /c /d /e /f /g /h /i /j /k /l /m /n /o /p /q  /r /s /t)",
    R"(/u /v /w /x /y /z /braceleft /bar /braceright /asciitilde /.notdef)",
    R"(/dotlessi /dieresis /ring /grave /acute /circumflex /tilde /macron)",
    R"(/breve /dotaccent /cedilla 21 {/.notdef} repeat)",
    R"(/space /exclamdown /cent /sterling /currency /yen /brokenbar /section)",
    R"(/dieresis /copyright /ordfeminine /guillemotleft /logicalnot /hyphen)",
    R"(/registered /macron /degree /plusminus /twosuperior /threesuperior)",
    R"(/acute /mu /paragraph /bullet /cedilla /onesuperior /ordmasculine)",
    R"(/guillemotright /onequarter /onehalf /threequarters /questiondown)",
    R"(/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla)",
    R"(/Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex)",
    R"(/Idieresis /Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis)",
    R"(/multiply /Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn)",
    R"(/germandbls /agrave /aacute /acircumflex /atilde /adieresis /aring /ae)",
    R"(/ccedilla /egrave /eacute /ecircumflex /edieresis /igrave /iacute)",
    R"(/icircumflex /idieresis /eth /ntilde /ograve /oacute /ocircumflex /otilde)",
    R"(/odieresis /divide /oslash /ugrave /uacute /ucircumflex /udieresis /yacute)",
    R"(/thorn /ydieresis ] def)",
    R"(/Fdict 20 dict def/FdB{Fdict begin}def Fdict/Gfont 20 array put)",
    R"(/Sfont{FdB Gfont exch get findfont exch makefont setfont end}def)",
    R"(/Cfont{FdB/fnum exch def/nnam exch def/bfd exch findfont)",
    R"(def/nfd bfd maxlength dict def bfd{exch dup/FID ne{dup/Encoding)",
    R"(eq{exch dup length array copy nfd 3 1 roll put}{exch nfd 3 1 roll put})",
    R"(ifelse}{pop pop}ifelse}forall nfd/FontName nnam put Gfont fnum nnam put)",
    R"(nfd/Encoding ISO-Latin-1 put nnam nfd definefont pop end}def)",
    R"(/MfO{FdB Gfont exch get findfont/bfd exch def/fnum exch def/nnam exch def)",
    R"(Gfont fnum nnam put/dlen bfd maxlength 1 add def bfd dup/UniqueID known)",
    R"({/UniqueID get 1 add}{pop/dlen dlen 1 add def 1}ifelse/uniqid exch def)",
    R"(/nfd dlen dict def bfd{exch dup/FID ne{exch nfd 3 1 roll put}{pop pop})",
    R"(ifelse}forall nfd/FontName nnam put nfd/PaintType 2 put nfd)",
    R"(/StrokeWidth 50 put nfd/UniqueID uniqid put nnam nfd definefont pop end}def)",
    R"(/NxtP{currentpoint /ynxt exch def /xnxt exch def grestore}def)",
    R"(/GtX{moveto gsave rotate show NxtP}def)",
    R"(/GaX{moveto gsave rotate 0 exch ashow NxtP}def)",
    R"(/Gtx2{gsave rotate xnxt ynxt moveto rotate show NxtP}def)",
    R"(/Gax2{gsave rotate xnxt ynxt moveto rotate 0 exch ashow NxtP}def)",
    R"(/GtxJ{moveto /XjF exch def gsave rotate dup stringwidth pop XjF mul)",
    R"(neg 0 rmoveto show grestore}def)",
    R"(/GaxJ{moveto /XjF exch def /XoF exch def gsave rotate dup stringwidth)",
    R"(pop XoF add XjF mul neg 0 rmoveto 0 exch ashow grestore}def)",
    R"(/SlW{setlinewidth}def/SlC{setlinecap}def/SmL{setmiterlimit}def)",
    R"(/RGB{setrgbcolor}def)",
    R"(/SlJ{setlinejoin}def/Lt1{[] 0 setdash}def)",
    R"(/Ldef{/siz exch def/wid currentlinewidth def)",
    R"(dup 3 eq{[wid dup siz exch sub]}{dup 4 eq{[siz]})",
    R"({dup 5 eq{[siz dup wid sub 0.5 mul dup wid exch]})",
    R"({dup 7 eq{[siz dup wid 2 mul sub 3 div dup wid exch 2 copy]})",
    R"({dup 8 eq{[siz 0.5 mul dup dup 0.5 mul exch dup 1.5 mul]})",
    R"({[siz 1.5 mul siz 0.5 mul]})",
    R"(ifelse}ifelse}ifelse}ifelse}ifelse 0 setdash pop}def)",
    R"(/GpS{newpath moveto}def)",
    R"(/GpV{{rlineto}repeat 1 eq{stroke}if}def)",
    R"(/GpP{{rlineto}repeat 1 eq{closepath eofill}if}def)",
    R"(/GpR{rmoveto{rlineto}repeat 1 eq{stroke}if}def)",
    R"(/Gp2{{rmoveto 0 0 rlineto}repeat stroke}def)",
    R"(/GpE{stroke}def)",
    R"(/GcA{1 eq{newpath}if 0 eq{arc}{arcn}ifelse}def)",
    R"(/Mark{gsave [] 0 setdash)",
    R"(translate 2 div dup scale 0.2 SlW newpath)",
    R"( dup 0 eq{1 SlC 2.0 SlW 0 0 moveto 0 0 rlineto})",
    R"({dup 1 eq{ 0 2 moveto 2 -2 -2 -2 2{lineto}repeat closepath})",
    R"({dup 2 eq{ 0 -2 moveto -2 2 2 2 2{lineto}repeat closepath})",
    R"({dup 3 eq{ 0 -2 0 2 -2 0 2 0 2{moveto lineto}repeat})",
    R"({dup 4 eq{-2 -2 2 2 -2 2 2 -2 2{moveto lineto}repeat})",
    R"({dup 5 eq{-2 -2 moveto -2 2 2 2 2 -2 3{lineto}repeat closepath})",
    R"({dup 6 eq{-2 0 moveto 0 2 2 0 0 -2 3{lineto}repeat closepath})",
    R"({dup 7 eq{-1 -2 moveto -2 -1 -2 1 -1 2 1 2 2 1 2 -1 1 -2 7)",
    R"({lineto}repeat closepath})",
    R"({0 -2 0 2 -2 0 2 0 -2 -2 2 2 -2 2 2 -2 4{moveto lineto}repeat})",
    R"(ifelse}ifelse}ifelse}ifelse}ifelse}ifelse}ifelse}ifelse pop)",
    R"(stroke grestore}def)",
    R"(/Pdict 32 dict def/PdB{Pdict begin}def)",
    R"(/ClP{closepath gsave eoclip PdB}def Pdict begin)",
    R"(/PxR 300 150 div def)",
    R"(/Ppat [<77afddaf77ffddff><0777777707fffdff><efd7bb6dbbd7effe>)",
    R"(<70afdfaf70777777><f7f7c1dd1cddc1f7><e3ddbe7f7f7fbedd><e7dbbd7ee7dbbd7e>)",
    R"(<77bbddeeeeddbb77><e0eeeeee0eeeeeee><007f7f7f00f7f7f7><eef5fbf7efdfbf5f>)",
    R"(<77afdfeff7fbfdfa><8850225088002200><f8888888f8000200><1028449244281001>)",
    R"(<8f5020508f888888><08083e22e3223e08><1c22418080804122><1824428118244281>)",
    R"(<8844221111224488><1f111111f1111111><ff808080ff080808><110a0408102040a0>)",
    R"(<8850201008040205><0000000000000000><ffffffffffffffff>] def)",
    R"(/PmX [8 0 0 1 0 0] def/UmX/ImX/SmX 3{matrix def}repeat)",
    R"(/Urp [15{1024 string}repeat]def/Upl 5 array def)",
    R"(/rpat/gpat/bpat 3{1024 string def}repeat)",
    R"(/GiM{true 3 colorimage}def)",
    R"(/ncr/ncg/ncb 3{1 def}repeat/lsr/lsg/lsb 3{0 def}repeat)",
    R"(/UnP{/org exch def/ind 0 def/iin 0 def nx{bpat ind gpat ind rpat ind)",
    R"(ncr 1 eq{org iin get/iin iin 1 add def dup 128 gt)",
    R"({127 and/ncr exch def}{1 bitshift dup 128 gt{1 add}if/lsr exch def})",
    R"(ifelse}{/ncr ncr 1 sub def}ifelse lsr put)",
    R"(ncg 1 eq{org iin get/iin iin 1 add def dup 128 gt)",
    R"({127 and/ncg exch def}{1 bitshift dup 128 gt{1 add}if/lsg exch def})",
    R"(ifelse}{/ncg ncg 1 sub def}ifelse lsg put)",
    R"(ncb 1 eq{org iin get/iin iin 1 add def dup 128 gt)",
    R"({127 and/ncb exch def}{1 bitshift dup 128 gt{1 add}if/lsb exch def})",
    R"(ifelse}{/ncb ncb 1 sub def}ifelse lsb put)",
    R"(/ind ind 1 add def}repeat}def end)",
    R"(/Fpdf{/ny exch def/ind exch def/idg exch def/idr exch def)",
    R"(PmX 3 ny put translate 8 PxR mul ny PxR mul scale{8 ny 1 PmX)",
    R"(Ppat idr get Ppat idg get)",
    R"(Ppat ind get GiM 1 0 translate}repeat end grestore}def)",
    R"(/Fudf{/ny exch def/nx exch def/ind exch def UmX 0 nx put UmX 3 ny neg put)",
    R"(translate nx PxR mul ny PxR mul scale/LeN Upl ind get def)",
    R"(/PbT 10/PgT 5/PrT 0 3{ind add Urp exch get 0 LeN getinterval def}repeat)",
    R"({nx ny 8 UmX PrT PgT PbT GiM 1 0 translate}repeat end grestore}def)",
    R"(/UdP{PdB/nx exch def UnP/ind exch def 10 bpat 5 gpat 0 rpat)",
    R"(3{0 nx getinterval exch ind add Urp exch get cvs pop}repeat)",
    R"(Upl ind nx put end}def)",
    R"(/PxS{/PwS save def PdB}def/PxE{end PwS restore}def)",
    R"(/PsS{PxS SmX currentmatrix pop}def)",
    R"(/PxW{/nx exch def UnP translate ImX 0 nx put)",
    R"(nx PxR mul PxR scale nx 1 8 ImX rpat gpat bpat GiM SmX setmatrix}def)",
    R"(/PhP{UnP nx 1 8 ImX rpat gpat bpat GiM 0 -1 translate}def)",
    R"(/PhS{PxS/nx exch def translate scale ImX 0 nx put}def)",
    R"(end)",
    R"(Kv$Sta)",
    R"(%%EndProlog)",
};

// Grey output: the colour operator, the image block and the two image-drawing lines.
constexpr std::string_view grey_colour_operator = R"(/Gv{setgray}def)";
// UnP unpacks a row of grey samples. A byte below 128 is a sample in seven bits, doubled, with 1
// added when the result is above 128; a byte above 128 repeats the last sample as often as its low
// seven bits say. Bytes 127 and 131 thus give 127 * 2 + 1 = 255 and then three more, four pixels
// in all. The "end" after UnP closes the "Pdict begin" of the ClP line, which both versions share,
// so it has to stay.
constexpr std::array<std::string_view, 13> grey_image_block{
    R"(/Urp [5{1024 string}repeat]def/Upl 5 array def/rpat 1024 string def)",
    R"(/GiM{image}def)",
    R"(/UnP{/ind 0 def{dup 128 gt{127 and{rpat ind lst put/ind ind 1 add def})",
    R"(repeat}{1 bitshift dup 128 gt{1 add}if/lst exch def rpat ind lst put)",
    R"(/ind ind 1 add def}ifelse}forall}def end)",
    R"(/Fpdf{/ny exch def/ind exch def)",
    R"(PmX 3 ny put translate 8 PxR mul ny PxR mul scale{8 ny 1 PmX)",
    R"(Ppat ind get GiM 1 0 translate}repeat end grestore}def)",
    R"(/Fudf{/ny exch def/nx exch def/ind exch def UmX 0 nx put UmX 3 ny neg put)",
    R"(translate nx PxR mul ny PxR mul scale/PrT Urp ind get 0 Upl ind get)",
    R"(getinterval def{nx ny 8 UmX PrT GiM 1 0 translate}repeat end grestore}def)",
    R"(/UdP{PdB/nx exch def UnP/ind exch def)",
    R"(rpat 0 nx getinterval Urp ind get cvs pop Upl ind nx put end}def)",
};
// GiM is "image" in grey, which takes one data source, so rpat stands alone; a further string
// would be read as the matrix. "SmX setmatrix" brings back the matrix that PsS saved, so PsS has
// to run before PxW.
constexpr std::string_view grey_pixel_row = R"(nx PxR mul PxR scale nx 1 8 ImX rpat GiM SmX setmatrix}def)";
// Paints one unpacked row and moves the origin down by one, so rows are sent from the top. PhS
// must have set nx first, and a row holds at most 1024 samples, the length of rpat.
constexpr std::string_view grey_cell_row = R"(/PhP{UnP nx 1 8 ImX rpat GiM 0 -1 translate}def)";

// Counted from 0, both included: 101 is the /Urp line and 126 the line that ends UdP. Grey output
// therefore has 136 - 26 + 13 = 123 lines. A line added above the block shifts both numbers, one
// added inside it only the last.
constexpr std::size_t IMAGE_BLOCK_FIRST = 101, IMAGE_BLOCK_LAST = 126;

// For a line shorter than the prefix, substr stops at the line's end, so the comparison is simply
// false.
bool starts(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string postscript_prolog(const PrologSettings& s) {
    std::string text;
    text.reserve(8192);
    auto add = [&text](std::string_view line) {
        text += line;
        text += '\n';
    };
    for (std::size_t i = 0; i < colour_lines.size(); ++i) {
        const std::string_view line = colour_lines[i];
        if (!s.colour && i >= IMAGE_BLOCK_FIRST && i <= IMAGE_BLOCK_LAST) {
            // The grey block goes in whole at the first index and the other 25 lines add nothing.
            // It has to land after "Pdict begin", so that Urp through UnP are defined in Pdict.
            // Names are the same in both versions but operands are not: Fpdf takes one pattern
            // index in grey and three in colour, so the caller must match the prolog it sent.
            if (i == IMAGE_BLOCK_FIRST)
                for (const auto& g : grey_image_block) add(g);
            continue;
        }
        // The setting is inserted as it is and must hold no line break, since the rest would then
        // fall outside the header comment. The same goes for the date and the user.
        if (starts(line, "%%Creator: ")) {
            add("%%Creator: " + s.creator);
        } else if (starts(line, "%%CreationDate: ")) {
            add("%%CreationDate: " + s.date);
        } else if (starts(line, "%%For: ")) {
            add("%%For: " + s.user);
        } else if (starts(line, "/PgSta{")) {
            // These offsets are points, because the 0.24 scale follows on the next line. After
            // "-90 rotate" the x axis runs down the sheet, so the origin belongs at the top left:
            // 791 + 25 = 816 gives "20 816 translate". Unrotated, it is the lower left margin, "20
            // 25 translate". The translation comes before the rotation, or the offsets would be
            // measured along the turned axes.
            std::string l = "/PgSta{/gpag save def " + std::to_string(s.margin_x) + " ";
            l += s.rotated ? std::to_string(s.drawable_width + s.margin_y) + " translate -90 rotate"
                           : std::to_string(s.margin_y) + " translate";
            add(l);
        } else if (starts(line, "0.24 dup scale}def/PgEnd{")) {
            // The factor 0.24 is 72 / 300, points per device unit, and both variants have to carry
            // it. Restoring gpag undoes the page's graphics state but not its marks, so showpage
            // can still follow.
            add(s.showpage ? "0.24 dup scale}def/PgEnd{gpag restore showpage}def"
                           : "0.24 dup scale}def/PgEnd{gpag restore}def");
        } else if (line == "/RGB{setrgbcolor}def") {
            // Name and operands both change: grey pages call Gv with one level, colour pages RGB
            // with three.
            add(s.colour ? line : grey_colour_operator);
        } else if (starts(line, "/PxR 300 ")) {
            // PxR is written as 300 over a whole number: size 2 gives 150.5, cut to 150, so PxR is
            // 2; size 7 gives 43.36, cut to 43, so PxR is about 6.98. The size has to be positive
            // and at most 600, where the divisor is 1; a larger one makes it 0.
            add("/PxR 300 " + std::to_string(static_cast<int>(std::trunc(300.0f / s.pixel_size + 0.5f))) + " div def");
        } else if (!s.colour && starts(line, "nx PxR mul PxR scale")) {
            add(grey_pixel_row);
        } else if (!s.colour && starts(line, "/PhP{")) {
            // PhP lies past index 126, so the block swap does not reach it and it needs its own
            // replacement.
            add(grey_cell_row);
        } else {
            add(line);
        }
    }
    // The closing Kv$Sta leaves Kv$Dict on the dictionary stack, so whatever is written next finds
    // the procedures by name.
    return text;
}

}  // namespace pelhor
