#pragma once
// Runs a program as a child process and collects what it wrote and how it ended.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace stavrex::test {

struct ProcessResult {
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program with args in workDir (empty: the current folder) and env, writing input
// to its standard input and waiting up to timeoutMs. The output is decoded as UTF-8.
ProcessResult runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                         const QString& workDir = QString(), int timeoutMs = 120000,
                         const QByteArray& input = QByteArray());

// The environment of this process with HOME and the XDG folders moved under home,
// so that a program under test sees no per-user data of the person running the tests.
QProcessEnvironment isolatedEnvironment(const QString& home);

}  // namespace stavrex::test
