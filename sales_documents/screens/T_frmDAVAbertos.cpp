/*
 * Searches the branch's DAVs and shows them in a grid, from which the user opens the items of one
 * or prints a summary. A search builds a FiltroDav from the fields, has documentos::dav::listar
 * run it and puts the rows into the model; on success it also fixes the period and title that the
 * summary uses. The items button and the summary both read the model, so they work on the last
 * successful search and not on what the fields say now. Opening items writes to the database
 * before and after the modal window, in an order that matters.
 */
#include "sales_documents/screens/T_frmDAVAbertos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/DavsAbertos.h"
#include "sales_documents/PreVendasAbertas.h"
#include "sales_documents/screens/FiltroSituacao.h"
#include "sales_documents/screens/ImpressaoLicitacao.h"
#include "sales_documents/screens/T_FrmDocItens.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The search, the sale-in-progress check, the stock writing, the clean-up of vendas and the branch
// lookup in this file share this one connection.
Connection& conDav()
{
    return _dm7().ConnecDm7;
}

// The summary's title, kept for the whole run of the program, as the last search set it.
QString& tituloRelatorio()
{
    // A function-local static, so the window instances share it and it outlives each of them. It
    // is empty until the first successful search of the run.
    static QString t;
    return t;
}
} // namespace

// Builds the window and wires its buttons; no search runs here, so the grid stays empty until
// btPesquisarClick is called.
T_frmDAVAbertos::T_frmDAVAbertos(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmDAVAbertos"));
    setWindowTitle(QStringLiteral("Documento Auxiliar de Venda - DAV"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Documento Auxiliar de Venda - DAV"), this));

    auto* filtros = new QHBoxLayout;
    documentos::criarPeriodo(this, dataInicial, dataFinal);
    const QDate hoje = relogio::hoje();
    // Both ends start at today, so a search with the fields untouched asks for a period of one
    // day.
    dataInicial->setDate(hoje);
    dataFinal->setDate(hoje);
    documentos::criarSituacao(this, QStringLiteral("Abertos"), QStringLiteral("Finalizados"), rdAberta, rdFinalidas);
    txtNumero = campoNomeado(this, "txtNumero", 10);
    txtNumero->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255,255,0); }"));
    btPesquisar = botaoNomeado(this, "btPesquisar", QStringLiteral("Pesquisar"));
    filtros->addWidget(new QLabel(QStringLiteral("Período:"), this));
    filtros->addWidget(dataInicial);
    filtros->addWidget(new QLabel(QStringLiteral("até"), this));
    filtros->addWidget(dataFinal);
    filtros->addWidget(rdAberta);
    filtros->addWidget(rdFinalidas);
    filtros->addWidget(new QLabel(QStringLiteral("Número:"), this));
    filtros->addWidget(txtNumero);
    filtros->addWidget(btPesquisar);
    filtros->addStretch();
    v->addLayout(filtros);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // The first name of each entry is the field looked up in the rows of listar. "sum(valor)" is
    // therefore a literal column name, and renaming it in the query would break this column.
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("sum(valor)"), QStringLiteral("Valor R$:"), QStringLiteral("##0.00"),
                          Qt::AlignRight},
                         {QStringLiteral("desconto"), QStringLiteral("Desconto"), QStringLiteral("##0.00"),
                          Qt::AlignRight},
                         {QStringLiteral("dias"), QStringLiteral("Dias"), QString(), Qt::AlignRight},
                         {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                         {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("observacao"), QStringLiteral("Observação:")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    // Column 5, counting from 0, is the customer: numero, data, sum(valor), desconto and dias come
    // before it.
    DBGrid1->setColumnWidth(5, 220);
    v->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("Ver &Itens"));
    Imprimir = botaoNomeado(this, "Imprimir", QStringLiteral("Imprimir"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Fechar"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(Imprimir);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);
    resize(1000, 600);

    connect(btPesquisar, &QPushButton::clicked, this, &T_frmDAVAbertos::btPesquisarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmDAVAbertos::BitBtn1Click);
    connect(Imprimir, &QPushButton::clicked, this, &T_frmDAVAbertos::ImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

const DataSet& T_frmDAVAbertos::lista() const
{
    return modelo_->dataSet();
}

// Reads the fields into a filter, runs it and replaces the grid's rows. When the query fails the
// error is shown and the previous rows, period and title all stay, so they still agree with one
// another.
void T_frmDAVAbertos::btPesquisarClick()
{
    documentos::dav::FiltroDav f;
    f.inicio = dataInicial->date();
    f.fim = dataFinal->date();
    f.abertos = rdAberta->isChecked();
    // toLongLong gives 0 for an empty or non-numeric text, so listar receives 0 when no number was
    // typed.
    f.numero = txtNumero->text().trimmed().toLongLong();
    DataSet d;
    if (!ui::comErroMostrado([&] { d = documentos::dav::listar(conDav(), glb_filial, f); }))
        return;
    // The period and title are stored once the rows have arrived. Changing the dates afterwards,
    // without a new search, does not alter the heading of a summary whose rows belong to the old
    // period.
    inicio_ = f.inicio;
    fim_ = f.fim;
    tituloRelatorio() = documentos::dav::tituloResumo(f.abertos);
    modelo_->setDataSet(std::move(d));
    if (modelo_->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
}

// Opens the items of the current row. The steps run in a fixed order: check the selection, check
// for a sale in progress, write the stock on the items, show the window, clear this workstation's
// rows. A failure in either check or in the stock writing stops the rest.
void T_frmDAVAbertos::BitBtn1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (modelo_->rowCount() == 0 || !i.isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione um documento !"), QLatin1Char('C'), {mbOk});
        return;
    }
    // The items window works on this workstation's sale rows and clears them when it closes: never
    // while a sale of this workstation is in progress.
    bool andamento = false;
    if (!ui::comErroMostrado([&] { andamento = documentos::prevenda::vendaEmAndamento(conDav(), glb_ip); }))
        return;
    if (andamento) {
        T_frmMensagens::Mensagem(documentos::prevenda::vendaEmAndamentoMensagem(), QLatin1Char('C'), {mbOk});
        return;
    }
    // The number is copied out of the model before the other steps, which then no longer depend on
    // the grid.
    const qint64 numero = modelo_->dataSet().field(i.row(), QStringLiteral("numero")).asInteger();
    if (!ui::comErroMostrado([&] { documentos::dav::gravarEstoqueItens(conDav(), sessaoAtual(), numero); }))
        return;
    {
        // The inner block destroys the items window before the delete below runs. Its fields must
        // be set before showModal, which returns when the window closes.
        T_FrmDocItens f(this);
        f.doc = double(numero);
        f.Data = glb_data;
        f.arquivo = QStringLiteral("vendadav");
        f.origem = QStringLiteral("dav");
        f.showModal();
    }
    // Runs however the items window was closed. The rows are matched by glb_ip, the same value the
    // check above was given; an error is shown but changes nothing more here.
    ui::comErroMostrado([&] {
        conDav().exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), glb_ip}});
    });
}

// Builds the report from the model's rows without searching again. If the branch cannot be read,
// the error is shown and the report is still built, with an empty branch record.
report::TextReport T_frmDAVAbertos::resumo() const
{
    DataSet filial;
    ui::comErroMostrado([&] {
        filial = conDav().select(QStringLiteral("select * from filiais where codigofilial=:f"),
                                 {{QStringLiteral("f"), glb_filial}});
    });
    // inicio_ and fim_ are invalid dates until the first successful search of this window; until
    // then the two date fields supply the period.
    return documentos::impressao::resumoDavs(documentos::impressao::empresaDe(filial), tituloRelatorio(),
                                             modelo_->dataSet(), inicio_.isValid() ? inicio_ : dataInicial->date(),
                                             fim_.isValid() ? fim_ : dataFinal->date(), glb_operador,
                                             relogio::hoje());
}

void T_frmDAVAbertos::ImprimirClick()
{
    const report::TextReport r = resumo();
    report::PreviewWindow::preview(r.document(), {}, r.title(), this);
}
