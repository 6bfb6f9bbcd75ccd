/*
 * Shows pending items, the open ones or the settled ones as qual_ says, and lets the operator mark
 * some and see the sum of the marks. The constructor only builds the widgets; carregar() must be
 * called to fill linhas_, from which mostrar() redraws the whole grid. A click in the mark column
 * writes the mark to the database under this workstation's glb_ip and then rereads the total and
 * the list. Leaving through BitBtn1Click() or reject() clears those marks first.
 */
#include "payables/screens/T_frmpendencias.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conexaoPend()
{
    return _dm2().ConnecDM2;
}

QString mascara(Currency v)
{
    return v.format(u"###,###,##0.00", QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// The seven headers stand in the order of the enum Coluna, and mostrar() builds its cells in that
// order too. A column moved in one place must move in all three, or clicks act on the wrong
// column.
T_frmpendencias::T_frmpendencias(payables::ListaPendencias qual, QWidget* parent) : ui::Form(parent), qual_(qual)
{
    setWindowTitle(QStringLiteral("Pendências do Caixa Administrativo"));
    setWindowFlag(Qt::Tool);
    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    modelo_ = new QStandardItemModel(0, 7, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("marca"), QStringLiteral("Data"), QStringLiteral("Valor R$"),
                                        QStringLiteral("Origem"), QStringLiteral("Descrição"),
                                        QStringLiteral("Data Res."), QStringLiteral("Concluído")});
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(640, 300);
    raiz->addWidget(DBGrid1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Selecionado R$:"), this));
    lblmarcado = new QLabel(QStringLiteral("0.00"), this);
    rodape->addWidget(lblmarcado);
    rodape->addStretch();
    // qual picks the caption; the amount beside it stays at 0.00 until carregar() sums the same
    // list.
    Label5 = new QLabel(qual == payables::ListaPendencias::Abertas ? QStringLiteral("Valor em aberto R$:")
                                                                   : QStringLiteral("Valor quitado R$:"),
                        this);
    lblvalor = new QLabel(QStringLiteral("0.00"), this);
    rodape->addWidget(Label5);
    rodape->addWidget(lblvalor);
    raiz->addLayout(rodape);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btImprimir);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmpendencias::BitBtn1Click);
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid1CellClick(i.row(), i.column()); });
}

// The list and its sum are two queries with the same qual_, and the grid is redrawn only once both
// have succeeded.
bool T_frmpendencias::carregar()
{
    return ui::comErroMostrado([&] {
        linhas_ = payables::listarPendencias(conexaoPend(), qual_);
        lblvalor->setText(mascara(payables::somarPendencias(conexaoPend(), qual_)));
        mostrar(0);
    });
}

// Model row i is record i of linhas_, and the click handlers use the grid row directly as record
// number, so the model must not be sorted or filtered on its own.
void T_frmpendencias::mostrar(int manterLinha)
{
    modelo_->setRowCount(0);
    const QIcon vazio = style()->standardIcon(QStyle::SP_DialogNoButton);
    const QIcon feito = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon nota = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (int i = 0; i < linhas_.recordCount(); ++i) {
        auto campo = [&](const char* nome) { return linhas_.field(i, QString::fromLatin1(nome)); };
        // An X alone is not enough: an item marked by another workstation carries another ip and
        // is drawn here as unmarked.
        const bool marcada = campo("marcado").asString() == QLatin1String("X") && campo("ip").asString() == glb_ip;
        QList<QStandardItem*> r;
        r << new QStandardItem(marcada ? feito : vazio, QString())
          << new QStandardItem(campo("data").asDate().toString(QStringLiteral("dd/MM/yyyy")))
          << new QStandardItem(mascara(campo("valor").asCurrency())) << new QStandardItem(campo("setor").asString())
          << new QStandardItem(nota, QString())
          << new QStandardItem(campo("dataresolucao").asDate().toString(QStringLiteral("dd/MM/yyyy")))
          << new QStandardItem(campo("resolvido").asString() == QLatin1String("S") ? feito : vazio, QString());
        r[ColMarca]->setData(marcada ? QStringLiteral("X") : QString(), Qt::AccessibleTextRole);
        r[ColValor]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo_->appendRow(r);
    }
    // A reread list can be shorter: with row 4 asked for and 3 rows left, qBound(0, 4, 2) gives
    // row 2. An empty list is skipped because the upper bound would be -1, below the lower one.
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(qBound(0, manterLinha, modelo_->rowCount() - 1));
}

void T_frmpendencias::DBGrid1CellClick(int linha, int coluna)
{
    DBGrid1->selectRow(linha);
    // The handlers called below take no row and read it from the current index, so it has to be
    // set first.
    DBGrid1->setCurrentIndex(modelo_->index(linha, coluna));
    if (coluna == ColMarca)
        btMarcaClick();
    else if (coluna == ColDescricao)
        mostrarDescricao();
}

void T_frmpendencias::btMarcaClick()
{
    const int l = DBGrid1->currentIndex().row();
    // Without a current cell the row is -1.
    if (l < 0 || l >= linhas_.recordCount())
        return;
    try {
        const qint64 id = linhas_.field(l, QStringLiteral("Id_inc")).asInteger();
        payables::alternarMarcaPendencia(conexaoPend(), id, glb_ip);
        // The total is summed again in the database, not adjusted here by the item's amount.
        totalmarcados = payables::totalMarcadoPendencias(conexaoPend(), glb_ip);
        linhas_ = payables::listarPendencias(conexaoPend(), qual_);
    } catch (const DbError& e) {
        mensagem = QStringLiteral("Erro ao tentar marcar !") + db::textoAoOperador(e);
        T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        return;
    }
    // Reached only when toggling, summing and rereading all succeeded; after a DbError the grid
    // and the label stay as last drawn.
    lblmarcado->setText(mascara(totalmarcados));
    mostrar(l);
}

void T_frmpendencias::mostrarDescricao()
{
    const int l = DBGrid1->currentIndex().row();
    if (l < 0 || l >= linhas_.recordCount())
        return;
    QDialog d(this, Qt::Tool);
    d.setWindowTitle(QStringLiteral("Descrição da pendência"));
    d.resize(240, 120);
    d.move(QCursor::pos());
    // The text comes from linhas_, since the grid cell holds only an icon.
    auto* texto = new QPlainTextEdit(linhas_.field(l, QStringLiteral("descricao")).asString(), &d);
    texto->setReadOnly(true);
    (new QVBoxLayout(&d))->addWidget(texto);
    ui::execModal(d);
}

void T_frmpendencias::BitBtn1Click()
{
    // Only this workstation's marks: another workstation's screen keeps its own.
    if (!ui::comErroMostrado([&] { payables::limparMarcasPendencias(conexaoPend(), glb_ip); }))
        return;
    accept();
}

// Closing by reject() takes the button's path, so the marks are cleared here as well and the
// dialog ends with accept().
void T_frmpendencias::reject()
{
    BitBtn1Click();
}
