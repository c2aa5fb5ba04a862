// One owner of a file descriptor: closed when the owner goes, so a failure part way leaks none.
#pragma once
#include <filesystem>
#include <utility>

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now and throws the platform's failure, about file, when the close fails (some file
    // systems report write errors only here); the destructor closes quietly.
    void Close(const std::filesystem::path& file);

private:
    int fd = -1;
};
