// tolv-nfe-programa NUMERO SERIE FILIAL
// Stands in for the NF-e emitter's DANFE and preview programs in demonstrations: it appends its own
// name and the three arguments it was started with to $TOLV_HOME/programas-nfe.txt and ends.

#include "platform/files/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    const QString nome = QFileInfo(a.takeFirst()).fileName();
    QFile f(paths::home() + QStringLiteral("/programas-nfe.txt"));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return 1;
    f.write((nome + QLatin1Char(' ') + a.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8());
    return 0;
}
