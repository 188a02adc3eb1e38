#pragma once
// stb_truetype trusts every offset a font file holds: a truncated or damaged file (or a file that
// is no font at all, named in the font list) would have it read past the end of the data. The
// check looks over what it reads before it is given the file: the table directory, the tables the
// game's text needs, the horizontal metrics, the glyph index and the character maps. A cut-short
// or foreign file is refused; the glyphs' outlines themselves are not walked.

#include <cstddef>
#include <string>

namespace zorvik {

// Whether the first face of the `size` bytes at `data` is safe to hand to stb_truetype; when not,
// `why` (if given) says what is wrong in words for a log line.
bool CheckFontFile(const unsigned char* data, std::size_t size, std::string* why = nullptr);

}  // namespace zorvik
