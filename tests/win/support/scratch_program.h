// A program folder of a test's own under the temporary folder, holding the tool doubles where the client
// looks for them ("omode", "ssmode"). Everything in it goes at the end, whatever the test left there.
#pragma once

#include <string>

// The folder of the running test program, with a trailing backslash; the tool doubles are built there.
std::wstring TestProgramFolder();

// A whole file, empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

class ScratchProgram
{
public:
    // "<temp>\<name>_<process>_<serial>\": a new folder for every object.
    explicit ScratchProgram(const std::wstring& name);
    ~ScratchProgram();
    ScratchProgram(const ScratchProgram&) = delete;
    ScratchProgram& operator=(const ScratchProgram&) = delete;

    // With a trailing backslash, as the client's program folder is handed around.
    const std::wstring& Folder() const { return folder_; }
    std::wstring Path(const std::wstring& relative) const { return folder_ + relative; }

    // Copies a program built beside the test into the subfolder (created with its parents).
    void PlaceTool(const std::wstring& program, const std::wstring& subfolder) const;
    void Write(const std::wstring& relative, const std::string& bytes) const;
    std::string Read(const std::wstring& relative) const;

private:
    std::wstring FolderPath() const; // the folder without its closing backslash

    std::wstring folder_;
};
