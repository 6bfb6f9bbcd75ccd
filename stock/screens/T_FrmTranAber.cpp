/*
 * Shows the open transfers of the logged-in branch and deletes or posts the selected one. FormShow
 * fills lista and the grid, and linhaAtual turns the grid's cursor into a row of lista. Both
 * actions take the number from that row, ask for confirmation, check the right, act, and then call
 * FormShow again, so the grid follows the database and not a local edit. Posting is done by a
 * T_FrmTransf that is filled by hand and never shown.
 */
#include "stock/screens/T_FrmTranAber.h"

#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "stock/Transferencia.h"
#include "stock/screens/T_FrmTransf.h"
#include "stock/screens/TransfApoio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_FrmTranAber::T_FrmTranAber(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_FrmTranAber"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Transferências em aberto"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    modelo->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("filialorigem"), QStringLiteral("Origem")},
                        {QStringLiteral("filialdestino"), QStringLiteral("Destino")},
                        {QStringLiteral("operador"), QStringLiteral("Operador")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, lista);
    raiz->addWidget(DBGrid1, 1);
    auto* barra = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Encerrar e lançar"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        barra->addWidget(b);
    raiz->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmTranAber::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmTranAber::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

// Runs at the first showing and again after each action. If the read fails, d stays empty and the
// list is emptied, so no action can be taken on old rows.
void T_FrmTranAber::FormShow()
{
    setWindowTitle(glb_titulo);
    DataSet d;
    ui::comErroMostrado([&] { d = transferenciaFiliais::abertas(transf_tela::con(), glb_filial); });
    lista = d;
    modelo->setDataSet(lista);
    if (lista.recordCount() > 0)
        DBGrid1->selectRow(0);
    DBGrid1->setFocus();
}

// Falls back to the first row when the grid has no usable cursor: with 3 rows and no current index
// it gives 0, with no rows -1. Callers must test for the negative value before reading a field.
int T_FrmTranAber::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < lista.recordCount() ? i.row() : (lista.recordCount() > 0 ? 0 : -1);
}

// The open list writes transfers as the transfer form does: with its right or a supervisor's release.
namespace {
// The release is requested only when the user lacks the right, because || stops at the first true.
bool podeTransferirAberta()
{
    return acesso::temDireito(QStringLiteral("esttransf")) ||
           acesso::pedirLiberacao(QStringLiteral("esttransf"), QStringLiteral("Transferência entre filiais"));
}
} // namespace

void T_FrmTranAber::BitBtn1Click()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const QString n = lista.field(l, QStringLiteral("numero")).asString();
    // The question comes first, so answering no never brings up the release request.
    if (!transf_tela::pergunta(QStringLiteral("Excluir a transferência '") + n + QStringLiteral("' ?")) ||
        !podeTransferirAberta())
        return;
    // The list is reloaded even when the deletion fails.
    ui::comErroMostrado([&] { transferenciaFiliais::excluir(transf_tela::con(), n.toInt()); });
    FormShow();
}

void T_FrmTranAber::BitBtn2Click()
{
    const int l = linhaAtual();
    if (l < 0) {
        transf_tela::aviso(QStringLiteral("Nenhuma transferencia encontrada !"), u'I');
        return;
    }
    const QString n = lista.field(l, QStringLiteral("numero")).asString();
    if (!transf_tela::pergunta(QStringLiteral("Encerrar transferência '") + n + QStringLiteral("' ?")) ||
        !podeTransferirAberta())
        return;
    // Nothing fills this form by itself, so the widgets from which it reads its branches and
    // number are set here before encerrar. The first item added to an empty combo becomes its
    // current one, which is what origem() and destino() read.
    T_FrmTransf f(this);
    f.CboOrigem->addItem(lista.field(l, QStringLiteral("filialorigem")).asString());
    f.CboDestino->addItem(lista.field(l, QStringLiteral("filialdestino")).asString());
    f.TxtNumero->setText(n);
    f.encerrar();
    FormShow();
}
