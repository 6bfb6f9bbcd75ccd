/*
 * Runs a configured external program with a document key and a folder, waits for it, then looks in
 * that folder for the XML it left. Each failing step returns at once with its own mensagem; ok is
 * set only after a file is found.
 */
#include "purchasing/RecuperacaoXml.h"

#include "core/Helpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace recuperacao_xml {

QString programaConfigurado()
{
    return LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("NFe"),
                  QStringLiteral("ProgramaRecuperarXML"))
        .trimmed();
}

Resultado recuperar(const QString& programa, const QString& chave, const QString& pasta, int limiteSegundos)
{
    Resultado r;
    QDir().mkpath(pasta);
    // One second of slack for file times kept in whole seconds: with a start at 10:00:05.8, a file
    // stamped 10:00:05 still counts as new.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    QProcess p;
    p.setProgram(programa);
    p.setArguments({chave, pasta});
    p.setWorkingDirectory(QFileInfo(programa).absolutePath());
    p.start();
    if (!p.waitForStarted(10000)) {
        r.mensagem = QStringLiteral("Não foi possível executar o programa de recuperação do XML (%1).").arg(programa);
        return r;
    }
    if (!p.waitForFinished(limiteSegundos * 1000)) {
        // The killed process gets up to 5 seconds to end before p is destroyed.
        p.kill();
        p.waitForFinished(5000);
        r.mensagem = QStringLiteral("O programa de recuperação do XML não terminou em %1 segundos.").arg(limiteSegundos);
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.mensagem = QStringLiteral("O programa de recuperação do XML terminou com erro (código %1).").arg(p.exitCode());
        return r;
    }
    // QDir::Time sorts newest first, which the fallback below relies on when it takes first().
    const QFileInfoList xmls = QDir(pasta).entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                                                         QDir::Files, QDir::Time);
    for (const QFileInfo& f : xmls)
        if (f.fileName().contains(chave))
            r.arquivo = f.absoluteFilePath();
    // With no file name containing the key, the newest XML is accepted only if written since the
    // start, so an older document is not taken for this one.
    if (r.arquivo.isEmpty() && !xmls.isEmpty() && xmls.first().lastModified() >= inicio)
        r.arquivo = xmls.first().absoluteFilePath();
    if (r.arquivo.isEmpty()) {
        r.mensagem = QStringLiteral("O programa de recuperação não deixou o XML da chave %1 em %2.").arg(chave, pasta);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace recuperacao_xml
