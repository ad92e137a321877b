// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the hand-made part of the fuzzer's seed corpus: card pictures broken in the ways a file
// breaks (cut short, a wrong checksum, a header that lies), the PNG variants the cards never use,
// and pictures of other formats named .png. The cards themselves are seeds too, read from
// ./cmagedeck/ by the fuzzer's script.
// Usage: makecorpus CARD.png OUTPUT-FOLDER
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {
// Takes a sound card PNG apart into chunks, changes one thing and puts the chunks together again,
// so that a file is broken only in the way its name says. parse() and png() undo each other;
// chunkBytes() works out length and checksum anew, so an edit to a chunk's data reaches the
// decoder instead of failing at the checksum. main() reads and checks the card first, then writes
// cut files straight from its bytes, changed files through withChunk(), and whole pictures through
// Qt by saved(). Interlaced pictures are built by hand from ihdr(), scanLines() and zlib().
const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

// The length goes along because the list may hold zero bytes: be32(71) is 0, 0, 0, 71.
QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), qsizetype(list.size()));
}

// The checksum PNG puts after a chunk: the register starts with all bits set and is inverted at
// the end, so empty input gives 0.
quint32 crc32(const QByteArray &bytes)
{
    // Built once, at the first call. Entry n is n after eight shifts, with the polynomial mixed in
    // whenever a 1 falls out: 128 shifts seven times down to 1, and the eighth step gives
    // 0xedb88320.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Highest byte first, the order of every number in a PNG: 1025 gives 0, 0, 4, 1.
QByteArray be32(quint32 v)
{
    return bytes({char(v >> 24), char(v >> 16), char(v >> 8), char(v)});
}

// Length and checksum are not kept, so they cannot go stale when the data changes; chunkBytes()
// makes them.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The length counts the data alone, the checksum covers type and data. A wrong checksum differs
// from the right one in its lowest bit.
QByteArray chunkBytes(const Chunk &chunk, bool rightCrc = true)
{
    const QByteArray typed = chunk.type + chunk.data;
    return be32(quint32(chunk.data.size())) + typed + be32(crc32(typed) ^ (rightCrc ? 0u : 1u));
}

// Adds nothing but the signature: the caller gives every chunk, IEND too, in file order.
QByteArray png(const QList<Chunk> &chunks)
{
    QByteArray out = Signature;
    for (const Chunk &chunk : chunks)
        out += chunkBytes(chunk);
    return out;
}

// Skips the signature and drops the checksums without a look at either; main() has Qt decode the
// same bytes before it uses the result.
QList<Chunk> parse(const QByteArray &file)
{
    QList<Chunk> chunks;
    // 12 bytes are the smallest chunk: length, type, no data, checksum. An IHDR with its 13 bytes
    // of data moves on from 8 to 33. mid() stops at the end of the file, so a last chunk that
    // claims too much comes out shorter.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        // Through quint8 first: a signed char from 0x80 up would fill the higher bits with ones.
        const quint32 length = quint32(quint8(file[at])) << 24 | quint32(quint8(file[at + 1])) << 16 |
                               quint32(quint8(file[at + 2])) << 8 | quint8(file[at + 3]);
        chunks.append({file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// The 13 bytes of an IHDR: width at 0, height at 4, depth at 8, colour type at 9, then
// compression, filter and interlace.
QByteArray ihdr(quint32 width, quint32 height, char depth, char colour, char interlace)
{
    return be32(width) + be32(height) + bytes({depth, colour, 0, 0, interlace});
}

// zlib data of the given bytes (qCompress puts the length in front of it).
QByteArray zlib(const QByteArray &raw)
{
    return qCompress(raw, 9).mid(4);
}

// The scan lines of an RGBA picture, each led by filter 0, in Adam7 order when interlaced.
QByteArray scanLines(const QImage &rgba, bool interlaced)
{
    // The first column and row of a pass, and its steps to the next ones.
    struct Pass {
        int x0, y0, dx, dy;
    };
    const QList<Pass> passes = interlaced ? QList<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                          : QList<Pass>{{0, 0, 1, 1}};
    QByteArray raw;
    for (const Pass &p : passes) {
        // A pass without columns must give no lines at all, not even their filter bytes: at width
        // 4 the second pass, from column 4, drops out. A pass without rows ends by itself.
        if (p.x0 >= rgba.width())
            continue;
        for (int y = p.y0; y < rgba.height(); y += p.dy) {
            raw += '\0';
            for (int x = p.x0; x < rgba.width(); x += p.dx) {
                const QRgb c = rgba.pixel(x, y);
                raw += bytes({char(qRed(c)), char(qGreen(c)), char(qBlue(c)), char(qAlpha(c))});
            }
        }
    }
    return raw;
}

// A failure is only reported; what the buffer holds by then is still returned.
QByteArray saved(const QImage &image, const char *format)
{
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        std::fprintf(stderr, "Cannot write %s\n", format);
    return file;
}
} // namespace

// Returns 2 for a wrong call and 1 when the card or the folder is of no use; a single file that
// cannot be written is reported and the rest go on.
int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s CARD.png OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    QFile cardFile(QString::fromLocal8Bit(argv[1]));
    if (!cardFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray card = cardFile.readAll();
    const QImage cardImage = QImage::fromData(card).convertToFormat(QImage::Format_ARGB32);
    const QList<Chunk> chunks = parse(card);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // mkpath(".") makes the output folder itself, parents included. It is asked last, so a bad
    // card leaves no folder behind.
    if (cardImage.isNull() || chunks.isEmpty() || !out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s is not a PNG picture, or %s cannot be made\n", argv[1], argv[2]);
        return 1;
    }
    int written = 0;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
        ++written;
    };
    // Works on a copy of the card's chunks and changes every chunk of the type, so a card with
    // several IDATs has them all changed.
    const auto withChunk = [&](const QByteArray &type, const std::function<void(Chunk &)> &change) {
        QList<Chunk> changed = chunks;
        for (Chunk &chunk : changed)
            if (chunk.type == type)
                change(chunk);
        return png(changed);
    };

    // Cut short at each chunk, and in the middle of each.
    qsizetype at = 8;
    // Here at is the start of the chunk in the card; 8 more bytes skip its length and type. An
    // IHDR is cut at 8 and at 8 + 8 + 6 = 22.
    for (const Chunk &chunk : chunks) {
        const QString type = QString::fromLatin1(chunk.type);
        write(QStringLiteral("cut-before-%1.png").arg(type), card.left(at));
        write(QStringLiteral("cut-inside-%1.png").arg(type), card.left(at + 8 + chunk.data.size() / 2));
        at += 12 + chunk.data.size();
    }
    write(QStringLiteral("cut-inside-signature.png"), card.left(4));
    write(QStringLiteral("empty.png"), QByteArray());

    // A wrong checksum on each chunk.
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        QByteArray file = Signature;
        for (qsizetype j = 0; j < chunks.size(); ++j)
            file += chunkBytes(chunks[j], i != j);
        write(QStringLiteral("wrong-crc-%1.png").arg(QString::fromLatin1(chunks[i].type)), file);
    }

    // Headers that claim another size than the data holds, each with a right checksum.
    const QList<std::pair<quint32, quint32>> sizes = {{100000, 100000}, {1025, 96}, {71, 1025},      {1024, 1024},
                                                      {0, 96},          {71, 0},    {0x7fffffff, 1}, {0xffffffff, 96}};
    // w and h are copied by name because a C++17 lambda cannot capture structured bindings
    // directly.
    for (const auto &[w, h] : sizes)
        write(QStringLiteral("ihdr-%1x%2.png").arg(w).arg(h),
              withChunk("IHDR", [w = w, h = h](Chunk &c) { c.data = ihdr(w, h, 8, 6, 0); }));
    // PNG knows the depths 1, 2, 4, 8 and 16, and no colour type 5.
    write(QStringLiteral("ihdr-depth-3.png"), withChunk("IHDR", [](Chunk &c) { c.data = ihdr(71, 96, 3, 6, 0); }));
    write(QStringLiteral("ihdr-colour-5.png"), withChunk("IHDR", [](Chunk &c) { c.data = ihdr(71, 96, 8, 5, 0); }));
    // Leaves 10 of the 13 bytes, with a length field that says 10.
    write(QStringLiteral("ihdr-short.png"), withChunk("IHDR", [](Chunk &c) { c.data.chop(3); }));
    write(QStringLiteral("chunk-length-huge.png"),
          card.left(8) + be32(0x7fffffff) + card.mid(12, 64)); // the IHDR's length, replaced
    // Begins at 2 to keep the two header bytes of the zlib stream, so the damage is met while
    // unpacking; the checksum fits the garbled data.
    write(QStringLiteral("idat-garbled.png"), withChunk("IDAT", [](Chunk &c) {
              for (qsizetype i = 2; i < c.data.size(); i += 7)
                  c.data[i] = char(c.data[i] ^ 0x5a);
          }));
    write(QStringLiteral("idat-missing.png"), [&] {
        QList<Chunk> kept;
        for (const Chunk &c : chunks)
            if (c.type != "IDAT")
                kept.append(c);
        return png(kept);
    }());

    // Real pictures at and beyond the size limit.
    QImage plain(1024, 1024, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; filled, it gives the same files at every run.
    plain.fill(Qt::darkGreen);
    write(QStringLiteral("size-1024x1024.png"), saved(plain, "png"));
    write(QStringLiteral("size-1025x1.png"), saved(plain.copy(0, 0, 1025, 1), "png"));

    // The variants a card never is: interlaced, 16 bits, grey, a palette (and broken palettes).
    const QByteArray rgbaHeader = ihdr(quint32(cardImage.width()), quint32(cardImage.height()), 8, 6, 1);
    write(QStringLiteral("interlaced.png"),
          png({{"IHDR", rgbaHeader}, {"IDAT", zlib(scanLines(cardImage, true))}, {"IEND", {}}}));
    // The header promises seven passes, the data has one. For 71 x 96 pixels that is 96 filter
    // bytes where 180 are due.
    write(QStringLiteral("interlaced-flag-plain-data.png"),
          png({{"IHDR", rgbaHeader}, {"IDAT", zlib(scanLines(cardImage, false))}, {"IEND", {}}}));
    write(QStringLiteral("depth-16-rgba.png"), saved(cardImage.convertToFormat(QImage::Format_RGBA64), "png"));
    write(QStringLiteral("depth-16-grey.png"), saved(cardImage.convertToFormat(QImage::Format_Grayscale16), "png"));
    write(QStringLiteral("grey.png"), saved(cardImage.convertToFormat(QImage::Format_Grayscale8), "png"));
    const QImage indexed = cardImage.convertToFormat(QImage::Format_Indexed8);
    const QByteArray palette = saved(indexed, "png");
    const QList<Chunk> paletteChunks = parse(palette);
    write(QStringLiteral("palette.png"), palette);
    const auto changedPalette = [&](const std::function<void(QList<Chunk> &)> &change) {
        QList<Chunk> changed = paletteChunks;
        change(changed);
        return png(changed);
    };
    // Gives 0, the first chunk, when there is no PLTE, so it has to be asked while the palette is
    // still there.
    const auto plteAt = [](const QList<Chunk> &c) {
        for (qsizetype i = 0; i < c.size(); ++i)
            if (c[i].type == "PLTE")
                return i;
        return qsizetype(0);
    };
    // The return type is written out because without it the lambda would return a copy and the
    // changes would be lost.
    const auto plte = [&](QList<Chunk> &c) -> Chunk & { return c[plteAt(c)]; };
    // 6 bytes are two colours; pixels with an index from 2 up point past them.
    write(QStringLiteral("palette-too-short.png"), changedPalette([&](QList<Chunk> &c) { plte(c).data.truncate(6); }));
    write(QStringLiteral("palette-not-3.png"), changedPalette([&](QList<Chunk> &c) { plte(c).data.chop(1); }));
    write(QStringLiteral("palette-257.png"),
          changedPalette([&](QList<Chunk> &c) { plte(c).data = QByteArray(257 * 3, '\x40'); }));
    write(QStringLiteral("palette-missing.png"),
          changedPalette([&](QList<Chunk> &c) { c.removeIf([](const Chunk &k) { return k.type == "PLTE"; }); }));
    // Any tRNS goes first, so there is just one, and it stands right after PLTE, where PNG allows
    // it. 300 entries are more than a palette's 256 colours.
    write(QStringLiteral("palette-trns-too-long.png"), changedPalette([&](QList<Chunk> &c) {
              c.removeIf([](const Chunk &k) { return k.type == "tRNS"; });
              c.insert(plteAt(c) + 1, Chunk{"tRNS", QByteArray(300, '\x80')});
          }));
    // Byte 9 of the IHDR is the colour type, and 3 means a palette.
    write(QStringLiteral("palette-in-rgba.png"), withChunk("IHDR", [](Chunk &c) { c.data[9] = 3; }));

    // Other formats named .png: the reader goes by what the file holds.
    const QImage small = cardImage.scaled(24, 32);
    // A format this Qt cannot write is left out, so the number of files depends on the image
    // plugins present.
    for (const char *format : {"bmp", "jpeg", "ppm", "pgm", "pbm", "xbm", "xpm", "ico"})
        if (QImageWriter::supportedImageFormats().contains(format))
            write(QStringLiteral("other-%1.png").arg(QString::fromLatin1(format)), saved(small, format));
    // The smallest GIF: one pixel (Qt writes no GIF).
    write(QStringLiteral("other-gif.png"), QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000"
                                                               "002c00000000010001000002024401003b"));
    write(QStringLiteral("other-text.png"), QByteArray("This is not a picture.\n"));

    std::printf("%d files in %s\n", written, argv[2]);
    return 0;
}
