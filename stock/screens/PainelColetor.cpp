/*
 * Offers the import of the data collector's file into a stock count and tells the operator how it
 * went. The owner sets numero and aoTerminar and shows the panel, which starts hidden.
 * btCarregarClick passes the count number, the session, the chosen destination and the current
 * time to estoque::importarColetor and turns the returned state into a message. That state also
 * decides whether the panel stays open for another try or closes and calls aoTerminar.
 */
#include "stock/screens/PainelColetor.h"

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Coletor.h"
#include "platform/db/TextoDoErro.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

void avisoColetor(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

QString entreAspasColetor(const QString& t)
{
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

PainelColetor::PainelColetor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlColetor"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Importação dados Coletor"), this), 0, 0, 1, 3);
    btAjuda = new QPushButton(QStringLiteral("?"), this);
    btAjuda->setFixedWidth(28);
    rdPrateleiras = new QRadioButton(QStringLiteral("Prateleiras"), this);
    rdDeposito = new QRadioButton(QStringLiteral("Depósito"), this);
    // Radio buttons with the same parent exclude each other, so one of the two is always chosen
    // from here on, and the import needs to read just rdDeposito.
    rdPrateleiras->setChecked(true);
    btCarregar = new QPushButton(QStringLiteral("Carrega itens do coletor de dados"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(btAjuda, 0, 3);
    g->addWidget(rdPrateleiras, 1, 0, Qt::AlignLeft);
    g->addWidget(rdDeposito, 1, 1, Qt::AlignLeft);
    g->addWidget(btCarregar, 2, 0, 1, 2);
    g->addWidget(btSair, 2, 3);
    const std::pair<QObject*, const char*> nomes[] = {{btAjuda, "btAjudaColetor"},
                                                      {rdPrateleiras, "rdPrateleiras"},
                                                      {rdDeposito, "rdDeposito"},
                                                      {btCarregar, "btCarregar"},
                                                      {btSair, "btSairColetor"}};
    // These are the names findChild() sees. The help and exit buttons are known there as
    // btAjudaColetor and btSairColetor, not by their member names.
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    connect(btAjuda, &QPushButton::clicked, this, &PainelColetor::btAjudaClick);
    connect(btCarregar, &QPushButton::clicked, this, &PainelColetor::btCarregarClick);
    // "&Sair" just hides the panel: the chosen destination is kept for the next time and
    // aoTerminar is not called.
    connect(btSair, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden explicitly, so showing the parent window does not bring the panel up with it.
    hide();
}

QString PainelColetor::textoAjuda()
{
    return QStringLiteral(
               "O sistema pode criar um novo balanço com os dados coletados  pelo leitor Bematech DC-2000.O arquivo é "
               "automaticamente salvo quando é  colocado na base onde está instalado o programa ( Wintaskgen "
               "AutoUploader). Ele  é salco com o nome ( C:\\vorudavara\\tolv.net\\importacao\\coletor\\dados_balanco.txt"
               " ) quando o sistema processa o arquivo ele limpa os dados do arquivo e salva um backup.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Para maiores informações ou configuração do aplicativo em seu computador ligue para o "
                          "Suporte VO rudavara");
}

void PainelColetor::btAjudaClick()
{
    avisoColetor(textoAjuda(), u'I');
}

// Runs the import and reports its result. A database error arrives as an exception and leaves
// early with the panel still open; the other outcomes arrive in r.estado.
void PainelColetor::btCarregarClick()
{
    using estoque::Importacao;
    // Used for the messages alone; the import is not given this name.
    const QString nome = estoque::nomeArquivoColetor();
    Importacao r;
    try {
        // Without a numero function the count number passed is 0. An unticked rdDeposito means the
        // shelves.
        r = estoque::importarColetor(_dm().ConnecDm, sessaoAtual(), numero ? numero() : 0, rdDeposito->isChecked(),
                                     relogio::agora());
    } catch (const DbError& e) {
        // Nothing was written and the collector file keeps its readings for a new import.
        avisoColetor(QStringLiteral("Não foi possível gravar dados ! Verifique se foi descarregado o balanço do "
                                    "coletor para o arquivo ") +
                         entreAspasColetor(nome) + QStringLiteral(" Informe o erro abaixo ao suporte : \r\n") +
                         db::textoAoOperador(e),
                     u'E');
        return;
    }
    // The cases fall into two groups. Those that return keep the panel open, so the operator can
    // correct the cause and load again. SemArquivo, FalhaLimpeza and Importado break instead, and
    // go on to hide the panel and call aoTerminar.
    switch (r.estado) {
    case Importacao::Vazio:
        avisoColetor(QStringLiteral("Arquivo está vazio ! Descarregue os dados do coletor primeiro !"), u'E');
        return;
    case Importacao::LinhaErrada:
        avisoColetor(
            QStringLiteral("Linha %1 do arquivo %2 inválida (%3): %4")
                    .arg(r.leitura.linhaErrada)
                    .arg(entreAspasColetor(nome), r.leitura.motivo, entreAspasColetor(r.leitura.textoErrado)) +
                QStringLiteral("\r\nNenhum item foi importado e o arquivo não foi alterado. Corrija o arquivo e "
                               "carregue de novo."),
            u'E');
        return;
    case Importacao::CopiaExiste:
        // Shows the bare file name of the copy, while the FalhaCopia message gives r.copia in
        // full, where the folder may matter.
        avisoColetor(QStringLiteral("Já existe a cópia ") + entreAspasColetor(QFileInfo(r.copia).fileName()) +
                         QStringLiteral(" feita neste minuto. Nenhum item foi importado: carregue de novo no próximo "
                                        "minuto."),
                     u'E');
        return;
    case Importacao::FalhaCopia:
        avisoColetor(QStringLiteral("Não foi possível gravar a cópia ") + entreAspasColetor(r.copia) +
                         QStringLiteral(". Nenhum item foi importado.\r\n") + r.erro,
                     u'E');
        return;
    case Importacao::Encerrado:
        avisoColetor(QStringLiteral("Já encerrado !"), u'C');
        return;
    case Importacao::OutraFilial:
        avisoColetor(QStringLiteral("Balanço não é da filial ") + sessaoAtual().filial + QStringLiteral(" !"), u'I');
        return;
    case Importacao::SemArquivo:
        avisoColetor(QStringLiteral("Arquivo não encontrado :") + entreAspasColetor(nome) + QStringLiteral("\r\n") +
                         QStringLiteral(" Verifique se foi descarregado o arquivo do coletor de dados"),
                     u'E');
        break;
    // The items are already in the count, so in spite of the error the flow goes on to aoTerminar.
    // The file still holds its readings, which is why the message asks for them to be deleted
    // before another load.
    case Importacao::FalhaLimpeza:
        avisoColetor(QStringLiteral("Os itens foram importados e copiados para ") + entreAspasColetor(r.copia) +
                         QStringLiteral(", mas não foi possível limpar o arquivo ") + entreAspasColetor(nome) +
                         QStringLiteral(". Apague os dados do arquivo antes de carregar de novo.\r\n") + r.erro,
                     u'E');
        break;
    case Importacao::Importado:
        break;
    }
    // The panel is hidden before the owner is called, so it is out of the way whatever aoTerminar
    // opens. The test is needed because calling an empty std::function throws.
    hide();
    if (aoTerminar)
        aoTerminar();
}
