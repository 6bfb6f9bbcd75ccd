/*
 * Shows the current branch's open entries in a read-only grid and acts on the current row. The
 * rows live in entradas_ and modelo_ displays them, so carregar() renews both together. Each
 * handler turns the current row into an entry number through numeroAtual() and keeps to that
 * number, because row positions can change when the list is read again. Deleting and posting end
 * in a reload, while printing works on the rows already loaded.
 */
#include "purchasing/screens/T_FrmEntAberto.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/EntradasAbertas.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/T_FrmEntrada.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& cx()
{
    return _dm4().ConnecDm4;
}

} // namespace

T_FrmEntAberto::T_FrmEntAberto(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmEntAberto"));
    setWindowTitle(QStringLiteral("Entradas em aberto"));
    resize(1000, 520);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Entradas não finalizadas"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setItemDelegate(new ui::GridDelegate(DBGrid1));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                         {QStringLiteral("nf"), QStringLiteral("NF")},
                         {QStringLiteral("Documento"), QStringLiteral("Doc")},
                         {QStringLiteral("dataemissao"), QStringLiteral("Emissão")},
                         {QStringLiteral("valorprodutos"), QStringLiteral("Valor Prd R$")},
                         {QStringLiteral("valornota"), QStringLiteral("Valor Nota R$")},
                         {QStringLiteral("icms"), QStringLiteral("Icms")},
                         {QStringLiteral("baseicms"), QStringLiteral("Base Icms")},
                         {QStringLiteral("ipi"), QStringLiteral("IPI")},
                         {QStringLiteral("frete"), QStringLiteral("Frete")},
                         {QStringLiteral("icmssubst"), QStringLiteral("Icms Subst")},
                         {QStringLiteral("despesas"), QStringLiteral("Despesas")},
                         {QStringLiteral("baseicmssubst"), QStringLiteral("Base Icms Subst")}});
    DBGrid1->setModel(modelo_);
    // Column 2 is the supplier name, which takes the spare width. The section must already exist
    // for this call, so it stays after setColumns() and setModel().
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    btLancar = new QPushButton(QStringLiteral("Encerrar e &Lançar"), this);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    for (QPushButton* b : {btExcluir, btLancar, btImprimir, btFechar}) {
        // Qt makes push buttons inside a dialog auto-default, so without this the Enter key could
        // press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(btExcluir, &QPushButton::clicked, this, &T_FrmEntAberto::btExcluirClick);
    connect(btLancar, &QPushButton::clicked, this, &T_FrmEntAberto::btLancarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmEntAberto::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Needs the grid and modelo_ in place. On this first call entradas_ is still empty, so
    // numeroAtual() gives 0 and the selection falls on the first row.
    carregar();
    DBGrid1->setFocus();
}

void T_FrmEntAberto::carregar()
{
    // Taken before entradas_ is replaced, because afterwards the grid's row would be looked up in
    // the new rows and could give another entry's number.
    const qint64 atual = numeroAtual();
    // If listar() throws, the assignment does not take place and the rows loaded earlier stay on
    // the screen.
    ui::comErroMostrado([&] { entradas_ = entradas_abertas::listar(cx(), glb_filial); });
    modelo_->setDataSet(entradas_);
    // Row 0 is the fallback: if entry 120 was current and has just been deleted, no row matches
    // and the first one is selected.
    int linha = 0;
    for (int i = 0; i < entradas_.recordCount(); ++i)
        if (entradas_.field(i, QStringLiteral("numero")).asInteger() == atual)
            linha = i;
    if (entradas_.recordCount() > 0)
        DBGrid1->selectRow(linha);
}

qint64 T_FrmEntAberto::numeroAtual() const
{
    if (entradas_.isEmpty())
        return 0;
    // With no current cell the first row counts as current, so a list that has rows still yields
    // an entry. Callers can therefore read 0 as "the list is empty".
    const QModelIndex i = DBGrid1->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    return entradas_.field(linha, QStringLiteral("numero")).asInteger();
}

void T_FrmEntAberto::btExcluirClick()
{
    const qint64 numero = numeroAtual();
    if (numero == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma entrada selecionada !"), u'C', {mbOk});
        return;
    }
    // A failed check of the right ends the deletion here; it is not treated as a refusal, so no
    // release is asked for.
    bool pode = false;
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("estentrada")); }))
        return;
    if (!pode) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem autorização para excluir esta entrada ") + glb_operador +
                                     QStringLiteral(" !"),
                                 u'E', {mbOk});
        // An operator without the right can still go on to the confirmation, but only when this
        // release is granted.
        if (!acesso::pedirLiberacao(QStringLiteral("estentrada"), QStringLiteral("Excluir entrada não finalizada")))
            return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma exclusão da entrada não finalizada n.º \"%1\" ?").arg(numero),
                                  u'Q', {mbSim, mbNao}))
        return;
    // Tells two outcomes apart: an error ends the handler, while a call that ran but deleted
    // nothing leaves this false and gives the message below. The list is reloaded in both the
    // deleted and the not-deleted case, so a stale row goes away.
    bool feito = false;
    if (!ui::comErroMostrado([&] { feito = entradas_abertas::excluir(cx(), numero); }))
        return;
    if (!feito)
        T_frmMensagens::Mensagem(QStringLiteral("A entrada %1 já foi encerrada ou não existe mais.").arg(numero), u'C',
                                 {mbOk});
    carregar();
}

void T_FrmEntAberto::btLancarClick()
{
    const qint64 numero = numeroAtual();
    if (numero == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma entrada selecionada !"), u'C', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Devido mudanças no sistema para compatibilidade com a \nsistemas contábeis, é aconselhável "
                           "que a finalização das NF \nsejam realizadas no formulário de entrada de notas.\n\nDeseja "
                           "continuar ? Se sim, você será redirecionado para o formulário de entradas."),
            u'Q', {mbSim, mbNao}))
        return;
    {
        // The entry number goes in before showModal(), as the constructor takes only the parent.
        // The block destroys the form before the list is read again.
        T_FrmEntrada f(this);
        f.numeroInicial = numero;
        f.showModal();
    }
    carregar();
}

void T_FrmEntAberto::btImprimirClick()
{
    // The report is built from entradas_ as last loaded, so it matches the grid. The query for the
    // branch's name runs inside the wrapper too, so its errors are handled the same way.
    ui::comErroMostrado([&] {
        const QString fantasia =
            cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                        {{QStringLiteral("f"), glb_filial}})
                .toString();
        const report::TextReport r = compras::relatorioEntradasAbertas(entradas_, fantasia, relogio::agora());
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), windowTitle(), this);
    });
}
