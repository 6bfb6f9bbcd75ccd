/*
 * Builds a small window with an explanation, a single table choice and two buttons, and runs the
 * archiving behind them. Confirming passes two gates in a fixed order, an administrator's release
 * and then a yes/no question, and declining either one ends the click before any archiving starts.
 * The work itself is one call on the ConnecDm3 connection, made only when the box of the cash
 * movement is ticked.
 */
#include "cash/screens/T_frmArquivoMorto.h"

#include "cash/ArquivoMorto.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

T_frmArquivoMorto::T_frmArquivoMorto(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Arquivo Morto"));
    auto* titulo = rotuloTitulo(QStringLiteral("Arquivo Morto"), this);
    lblExplicacao = new QLabel(
        QStringLiteral("Todos os dados das  tabelas  correspondente  serão transferidos  para a \r\ntabela de mesmo  "
                       "nome com terminação em  _arq. Os dados transferidos \r\nserão sempre os dados dos anos "
                       "anteriores permanecendo a movimenta-\r\nção do ano atual."),
        this);
    auto* grupo = new QGroupBox(QStringLiteral("ESCOLHA A(s) TABELA(s)"), this);
    chkCaixa = new QCheckBox(QStringLiteral("Movimento Caixa"), grupo);
    chkCaixa->setObjectName(QStringLiteral("chkCaixa"));
    // The fixed policy keeps the box at its size hint instead of letting the layout stretch it
    // over the whole width of the group.
    chkCaixa->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(chkCaixa);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar Arquivamento"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnSair = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(lblExplicacao);
    l->addWidget(grupo);
    l->addLayout(botoes);

    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

// Every outcome leaves the window open, so the operator can try again after a refusal or an error;
// only btnSairClick closes it.
void T_frmArquivoMorto::btnConfirmarClick()
{
    // The request may also be released from the supervisors' queue; it concerns no customer.
    acesso::PedidoRemoto remoto;
    remoto.cliente = true;
    remoto.codCli = QStringLiteral("0");
    // The release comes before the question, so nobody is asked to confirm a transfer that has not
    // been released.
    if (!acesso::pedirLiberacao(QStringLiteral("administrador"), QStringLiteral("Transferência para arquivo morto"),
                                remoto))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma transferência para arquivo morto ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    if (chkCaixa->isChecked()) {
        try {
            cash::arquivarAnosAnteriores(_dm3().ConnecDm3, sessaoAtual());
        } catch (const DbError& erro) {
            T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") +
                                         db::textoAoOperador(erro),
                                     QLatin1Char('E'), {mbOk});
            // Leaving here keeps the success message below from following a transfer that failed.
            return;
        }
    }
    T_frmMensagens::Mensagem(QStringLiteral("Dados transferidos com sucesso !"), QLatin1Char('I'), {mbOk});
}

void T_frmArquivoMorto::btnSairClick()
{
    close();
}
