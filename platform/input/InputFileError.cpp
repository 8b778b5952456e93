/*
 * Joins the three parts into the what() text before moving them into the fields, as the base class
 * is initialised first.
 */
#include "platform/input/InputFileError.h"

namespace platform {

InputFileError::InputFileError(std::string file, std::string path, std::string message)
    : std::runtime_error(file + ": " + path + ": " + message),
      file_(std::move(file)),
      path_(std::move(path)),
      message_(std::move(message)) {}

}  // namespace platform
