#pragma once
// Picture files the picture page's tests write and load.

#include <QString>

#include <filesystem>
#include <fstream>

#include "../core/support/bmp_builder.h"

inline void WriteFile(const QString& path, const testbmp::Bytes& bytes)
{
    std::ofstream(std::filesystem::path(path.toStdU16String()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// 2 x 2: black, white / white, black.
inline testbmp::Bytes Checker()
{
    return testbmp::Rgb24(2, 2, {0, 0xFFFFFF, 0xFFFFFF, 0});
}

// The start of a JPEG file, to be given a bitmap's name.
inline testbmp::Bytes JpegStart()
{
    return {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
}
