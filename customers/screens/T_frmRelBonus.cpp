/*
 * Reads the bonus list of the branch glb_filial under its loyalty rule, shows it in a grid, and
 * lets the operator mark all the listed customers or open the prize window for one of them.
 * carregar fills the model on first display, and both actions then take their customers from that
 * model. A visit to the prize window ends in a new reading, because the points on screen may no
 * longer hold.
 */
#include "customers/screens/T_frmRelBonus.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "customers/Bonus.h"
#include "customers/screens/T_frmPremios.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace clientes;

T_frmRelBonus::T_frmRelBonus(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmRelBonus"));
    setWindowTitle(QStringLiteral("Relatório de Bônus"));
    resize(640, 480);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Relatório de Pontuação"), this));
    raiz->addWidget(new QLabel(QStringLiteral("50 clientes com + pontos"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("nome"), QStringLiteral("Cliente")},
                         {QStringLiteral("situacao"), QStringLiteral("Situação")},
                         {QStringLiteral("pontos"), QStringLiteral("Pontos"), QStringLiteral("##0")},
                         {QStringLiteral("ultcompra"), QStringLiteral("Ult.Compra")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, modelo_->dataSet());
    raiz->addWidget(DBGrid1, 1);
    auto* lb = new QHBoxLayout;
    btMarcar = new QPushButton(QStringLiteral("&Marcar Todos"), this);
    btBonificar = new QPushButton(QStringLiteral("&Bonificar Cliente"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btMarcar, btBonificar, btSair})
        lb->addWidget(b);
    raiz->addLayout(lb);
    connect(btMarcar, &QPushButton::clicked, this, &T_frmRelBonus::btMarcarClick);
    connect(btBonificar, &QPushButton::clicked, this, &T_frmRelBonus::btBonificarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
}

const DataSet& T_frmRelBonus::lista() const
{
    return modelo_->dataSet();
}

// -1 tells the caller that the list is empty. With rows but no current cell Qt reports row -1,
// which becomes 0, so the first customer stands in for a missing selection.
int T_frmRelBonus::linhaAtual() const
{
    if (modelo_->rowCount() == 0)
        return -1;
    return std::max(0, DBGrid1->currentIndex().row());
}

void T_frmRelBonus::primeiraExibicao()
{
    carregar();
}

void T_frmRelBonus::carregar()
{
    const Parametros p = parametrosAtuais();
    const RegraFidelidade regra{p.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")),
                                p.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade"))};
    // When listaBonus fails, setDataSet is not reached and the former list stays on screen.
    ui::comErroMostrado([&] { modelo_->setDataSet(listaBonus(_dm13().ConnecDm13, glb_filial, regra)); });
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void T_frmRelBonus::btMarcarClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    // The whole list is handed over, whatever row is selected.
    ui::comErroMostrado([&] { marcarListados(_dm().ConnecDm, glb_filial, lista()); });
}

void T_frmRelBonus::btBonificarClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const QString codigo = lista().field(l, QStringLiteral("codigo")).asString();
    const QString nome = lista().field(l, QStringLiteral("nome")).asString();
    // Operators with the right fidelizacao pass at once; the others need a release, and that
    // request carries the customer's code and name. A refusal leaves before the prize window
    // opens.
    if (!acesso::temDireito(QStringLiteral("fidelizacao")) &&
        !acesso::pedirLiberacao(QStringLiteral("fidelizacao"), QStringLiteral("Descontar bônus cliente premiado !"),
                                acesso::PedidoRemoto{true, codigo, nome}))
        return;
    abrirPremiosDoCliente(this, codigo, nome, lista().field(l, QStringLiteral("pontos")).asCurrency());
    // The selection goes back to the first row here, not to the customer just handled.
    carregar();
}
