// Appends records to a runs file as a program does, each with a large output (more
// than a pipe or a disk block holds at once), so that writers that mixed their bytes
// would show it.
//   history_runs_appender <runs file> <count> <writer name>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "history/runs_file.h"
#include "record_fixture.h"

int main(int argc, char **argv) {
    if (argc != 4)
        return 2;
    const dg::history::RunsFile file(argv[1]);
    const int count = std::atoi(argv[2]);
    const QString writer = QString::fromUtf8(argv[3]);
    for (int i = 0; i < count; ++i) {
        dg::history::RunRecord r = dg::test::fullRecord(writer + QLatin1Char(' ') + QString::number(i));
        r.generatorOutput.text = QString(6000, QLatin1Char(char('a' + i % 26)));
        if (const QString problem = file.append(r); !problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
