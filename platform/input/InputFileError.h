#pragma once
// A problem with an input file (timeline or recording): which file, where in it (a JSON pointer such
// as "/frames/3/buttons/Fire1", or "/" for the whole file) and what is wrong. what() reads
// "file: path: message".
#include <stdexcept>
#include <string>

namespace platform {

class InputFileError : public std::runtime_error {
public:
    InputFileError(std::string file, std::string path, std::string message);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string path_;
    std::string message_;
};

}  // namespace platform
