#pragma once
// The two kinds of error that end a user action with the application's error box.
#include <QString>
#include <stdexcept>

namespace tarnok {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
private:
    QString message_;
};

// A file could not be opened, read, written, created, deleted or renamed.
class FileError : public Error {
public:
    using Error::Error;
};

// A text is not a valid number.
class ConvertError : public Error {
public:
    using Error::Error;
};

} // namespace tarnok
