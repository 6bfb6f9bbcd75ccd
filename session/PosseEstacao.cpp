/*
 * Ties a database claim to the lifetime of a PosseEstacao and remembers the current holder in
 * detentora, so that a static call can give the claim up early. The constructor claims first and
 * registers afterwards, so a failed claim leaves detentora as it was.
 */
#include "session/PosseEstacao.h"

#include "platform/db/DbError.h"
#include "platform/db/Reivindicacao.h"
#include "platform/files/Paths.h"

namespace session {

namespace {
PosseEstacao* detentora = nullptr; // the holder of this program's key
// A holder that is ending (the copy a logoff replaces) is waited for this long; a live one refuses.
constexpr int kEsperaSegundos = 2;
} // namespace

EstacaoEmUso::EstacaoEmUso(const QString& chave, const QString& pasta)
    : std::runtime_error(
          QStringLiteral(
              "Esta estação não pode entrar no sistema: a chave de estação \"%1\" já está em uso por outro "
              "TOLV.net aberto (outra pasta do programa nesta máquina, uma sessão de terminal ou outra máquina "
              "com o mesmo endereço), e as vendas das duas se misturariam.\r\rPara esta estação ter a sua "
              "própria chave, crie o arquivo vazio id.txt na pasta do programa dela (%2) e abra o programa de "
              "novo: a chave passa a ser o \"ID:\" mostrado nesta tela.")
              .arg(chave, pasta)
              .toStdString())
{
}

QString PosseEstacao::nomeDaReivindicacao(const QString& chave)
{
    return QStringLiteral("estacao.") + chave;
}

PosseEstacao::PosseEstacao(const ConnectionSettings& mesmaBase, const QString& chave)
{
    try {
        reivindicacao_ = std::make_unique<db::ReivindicacaoAParte>(mesmaBase, nomeDaReivindicacao(chave),
                                                                   QStringLiteral("Estação em uso"), kEsperaSegundos);
    } catch (const DbError& e) {
        // Code 1205 is the one reported as a key in use; other database errors pass on unchanged.
        if (e.code() == 1205)
            throw EstacaoEmUso(chave, paths::home());
        throw;
    }
    detentora = this;
}

PosseEstacao::~PosseEstacao()
{
    // A newer holder may have registered meanwhile; its entry must survive this destructor.
    if (detentora == this)
        detentora = nullptr;
}

void PosseEstacao::liberarDestaCopia()
{
    // The object stays registered with an empty claim, so a second call does nothing.
    if (detentora)
        detentora->reivindicacao_.reset();
}

} // namespace session
