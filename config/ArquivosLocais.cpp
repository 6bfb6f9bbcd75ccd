/*
 * Keeps a workstation's settings as small files: a single line of text, a picture, or a marker
 * whose presence is the setting. Nothing is held in memory, so marcadorNFeSP sees what the disk
 * holds at that moment, and it must name the same file as definirMarcadorNFeSP. Each path goes
 * through paths::resolve before it is used.
 */
#include "config/ArquivosLocais.h"

#include "core/access/Access.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace config {

void gravarTolvCnf(const QString& itemFilial, const QString& grupo)
{
    textfiles::writeLines(paths::resolve(QStringLiteral("tolv.cnf")), {itemFilial.left(5) + grupo});
}

void gravarCorDesktop(const QString& cor)
{
    textfiles::writeLines(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\cores.cnf")), {cor});
}

QString gravarImagemDesktop(const QByteArray& jpeg)
{
    const QString destino = paths::resolve(QStringLiteral("c:\\vorudavara\\desktop.jpg"));
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile f(destino);
    // The empty test comes before the open, which truncates: an empty picture throws and leaves
    // the earlier file whole. A short write throws too.
    if (jpeg.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(jpeg) != jpeg.size())
        throw std::runtime_error("Não foi possível gravar a imagem do desktop.");
    return destino;
}

bool marcadorNFeSP()
{
    return QFileInfo::exists(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\gerarNFeSP.txt")));
}

void definirMarcadorNFeSP(bool ligado)
{
    const QString arquivo = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\gerarNFeSP.txt"));
    if (ligado) {
        QFile f(arquivo);
        (void)f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    } else if (QFileInfo::exists(arquivo)) {
        QFile::remove(arquivo);
    }
}

AtivacaoIP ativarControleIP(bool caixaAberto)
{
    const QString idTxt = paths::resolve(QStringLiteral("id.txt"));
    // id.txt, written below, is itself the sign of activation, so it is tested first: a second
    // call gives JaAtivada even with the till open and adds no audit row.
    if (QFileInfo::exists(idTxt))
        return AtivacaoIP::JaAtivada;
    if (caixaAberto)
        return AtivacaoIP::CaixaAberto;
    const QString idTerminal = paths::resolve(QStringLiteral("idTerminal.txt"));
    if (QFileInfo::exists(idTerminal))
        QFile::remove(idTerminal);
    textfiles::writeLines(idTxt, {QStringLiteral("ip do terminal")});
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Config");
    r.acao = QStringLiteral("Alteração de Configurações");
    r.observacao = QStringLiteral("Ativação do controle de identificação de terminal");
    acesso::registrarAuditoria(r);
    return AtivacaoIP::Ativada;
}

} // namespace config
