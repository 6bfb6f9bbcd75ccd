/*
 * Lets the operator refill one tax table from its script, after a warning that the work takes
 * minutes. Showing the window leads to FormShow, which counts the rows already held and uncovers a
 * label when there are some. btIniciarClick asks first, hands the work to carga::executar together
 * with the waiting panel, and then closes the window whether or not the load reported success.
 */
#include "config/screens/T_frmPreencheTabelaNCMIBPT.h"

#include "config/TabelasFiscais.h"
#include "config/screens/CargaTela.h"
#include "core/DataModules.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

T_frmPreencheTabelaNCMIBPT::T_frmPreencheTabelaNCMIBPT(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmPreencheTabelaNCMIBPT"));
    setWindowTitle(QStringLiteral("Preencher a tabela de dados IBPT"));
    resize(640, 300);
    auto* texto = new QLabel(QStringLiteral("A tabela de NCM preenchida pelo IPBT* é necessária para cálculo do total "
                                            "de imposto que é pago \r\nnos cupons e notas fiscais, para preencher essa "
                                            "tabela basta clicar em iniciar."),
                             this);
    texto->setWordWrap(true);
    auto* nota = new QLabel(QStringLiteral("* Instituto Brasileiro de Planejamento e Tributação"), this);
    lblPreenchida = new QLabel(QStringLiteral("Tabela IBPT já preenchida"), this);
    lblPreenchida->setObjectName(QStringLiteral("lblPreenchida"));
    // Hidden explicitly, so it stays out of sight on the first show unless FormShow gets a count
    // above zero; a failed count must not claim a filled table.
    lblPreenchida->hide();
    btIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar);
    botoes->addWidget(btFechar);
    auto* tela = new QVBoxLayout(this);
    tela->addWidget(texto);
    tela->addWidget(nota);
    tela->addWidget(lblPreenchida);
    tela->addStretch();
    tela->addLayout(botoes);
    // A child of the window but not of the layout, so it takes no room among the other controls.
    pnlAguarde = new PainelAguarde(this);
    pnlAguarde->lblAguarde->setText(QStringLiteral("Aguarde.... Processando..."));

    connect(btIniciar, &QPushButton::clicked, this, &T_frmPreencheTabelaNCMIBPT::btIniciarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmPreencheTabelaNCMIBPT::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    FormShow();
}

// Runs at every show. A count of 0 hides the label, 1 or more shows it; a database error is
// reported and leaves the label as it was.
void T_frmPreencheTabelaNCMIBPT::FormShow()
{
    try {
        lblPreenchida->setVisible(config::linhasIbpt(_dm().ConnecDm) > 0);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
}

void T_frmPreencheTabelaNCMIBPT::btIniciarClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Esse procedimento irá demorar alguns minutos, iniciar agora?"), u'P',
                                  {mbNao, mbSim}))
        return;
    // The emptying and the load are one transaction: a failure keeps the old rows.
    if (carga::executar(pnlAguarde, config::scriptIbpt(), true))
        T_frmMensagens::Mensagem(QStringLiteral("Tabela preenchida com sucesso!"), u'I', {mbOk});
    // Reached after success and failure alike; a refused question returns earlier and leaves the
    // window open.
    accept();
}
