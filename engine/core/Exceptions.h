/*
 * Defines one exception family under std::runtime_error, so a caller can catch a single kind,
 * argument errors as a group through ArgumentException, or the whole family through
 * EngineException.
 */
#pragma once
// The platform's error types. Programming errors and format violations throw these; expected
// failures (a bad file, a missing object) log a line instead and carry on.

#include <stdexcept>
#include <string>

namespace engine {

// The inherited constructors include no default one, so a message is required here and in
// subclasses that inherit them the same way.
class EngineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotSupportedException : public EngineException {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : EngineException(message) {}
};

class FormatException : public EngineException {
public:
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : EngineException(message) {}
};

class OverflowException : public EngineException {
public:
    explicit OverflowException(const std::string& message = "Value was either too large or too small.")
        : EngineException(message) {}
};

class ArgumentException : public EngineException {
public:
    using EngineException::EngineException;
};

// A catch clause for ArgumentException also takes this type, so a handler for this one must come
// first.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message) {}
};

class DuplicateKeyException : public ArgumentException {
public:
    // Takes the key rather than a message: key "hp" ends the text with "Key: hp".
    explicit DuplicateKeyException(const std::string& key)
        : ArgumentException("An item with the same key has already been added. Key: " + key) {}
};

class MissingComponentException : public EngineException {
public:
    using EngineException::EngineException;
};

class InvalidOperationException : public EngineException {
public:
    using EngineException::EngineException;
};

}  // namespace engine
