#pragma once
// The project file (".stvx") as the program reads and writes it on disk (QtCore); the
// format itself is files/project_record.h.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "files/project_record.h"

namespace stavrex {

struct ProjectReadResult {
    ProjectReadError error = ProjectReadError::None;
    QString detail;           // what went wrong, for the command line and for "Other"
    QString detailNorwegian;  // of a refused file: the reason in Norwegian (a rule's own words stay English)
    QString warning;          // of a file that was read: what of it was not (bytes after its extension block)
    QString warningNorwegian;
    ProjectFile file;
    bool ok() const { return error == ProjectReadError::None; }
};

struct ProjectWriteResult {
    bool ok = false;
    QString error;                            // the reason when !ok
    std::vector<std::string> replacedFields;  // texts whose characters became '?'
};

// Parses and checks the bytes. error is None or Incompatible.
ProjectReadResult DecodeProjectFile(std::string_view bytes);

// Reads and checks a file; never touches the design state.
ProjectReadResult ReadProjectFile(const QString& path);

// Writes the state to path through a temporary file in the same folder, which replaces
// the old file only once it is complete.
ProjectWriteResult WriteProjectFile(const DesignState& s, const QString& path);

// Why the file at path was not read, in the user's language, naming the file and the
// reason (empty for None). One line break, after the file's name for a refused file.
QString ProjectReadMessage(const ProjectReadResult& r, const QString& path, bool norwegian);
// What of a file that was read was not (r.warning), naming the file; empty when all was.
QString ProjectReadWarning(const ProjectReadResult& r, const QString& path, bool norwegian);

}  // namespace stavrex
