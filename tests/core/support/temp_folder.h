#pragma once
// A fresh folder for a test's files, removed with everything in it at the end; names in
// UTF-8 with '/' between folders, paths in their full form as the program's messages give them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace testfiles {

inline std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempFolder {
public:
    TempFolder()
        : root_(std::filesystem::absolute(std::filesystem::temp_directory_path() /
                                          ("rastrel-test-" + std::to_string(std::random_device{}())))
                    .make_preferred())
    {
        std::filesystem::create_directories(root_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Place(const std::string& name) const
    {
        return (root_ / std::filesystem::u8path(name)).make_preferred();
    }
    std::string Path(const std::string& name) const { return Place(name).u8string(); }

    // Writes the bytes as they are, making the folders on the way; returns the path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path path = Place(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.u8string();
    }
    std::string WriteText(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // How many names a folder of it holds: a temporary file left behind shows.
    std::size_t Count(const std::string& folder = ".") const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(Place(folder)), std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path root_;
};

} // namespace testfiles
