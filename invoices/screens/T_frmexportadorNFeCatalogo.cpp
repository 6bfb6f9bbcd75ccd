// The catalogue tabs of the export screen: customers, products and carriers as XML files for the free
// NF-e emitter, all or one picked record, limited by the branch combo.
#include "invoices/screens/T_frmexportadorNFe.h"

#include "core/DataModules.h"
#include "customers/Servicos.h"
#include "invoices/CatalogoNFe.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// With link set, the button looks like a hyperlink and starts hidden; it is shown by
// escolherCliente or escolherProduto once the operator has been through the picker.
QPushButton* botaoCatalogo(const QString& legenda, const char* nome, bool link = false)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (link) {
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        b->hide();
    }
    return b;
}

// The explicit hide lasts when the tab is shown, so the label stays out of sight until a pick.
// BitBtn1Click and BitBtn2Click read that state through isHidden.
QLabel* rotuloEscolhido(const QString& texto, const char* nome)
{
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    l->hide();
    return l;
}

QRadioButton* opcao(const QString& texto, const char* nome)
{
    auto* r = new QRadioButton(texto);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

} // namespace

// Both radio buttons are children of the tab, which makes them exclude each other. "All" is the
// starting choice, so the labels for a picked customer begin hidden.
QWidget* T_frmexportadorNFe::montarAbaClientes()
{
    TabClientes = new QWidget;
    TabClientes->setObjectName(QStringLiteral("TabClientes"));
    auto* l = new QVBoxLayout(TabClientes);
    radClientesTodos = opcao(QStringLiteral("Exportar todos os clientes cadastrados no sistema."), "radClientesTodos");
    radClientesTodos->setChecked(true);
    radClientesBuscar = opcao(QStringLiteral("Desejo selecionar o cliente a ser exportado."), "radClientesBuscar");
    l->addWidget(radClientesTodos, 0, Qt::AlignLeft);
    l->addWidget(radClientesBuscar, 0, Qt::AlignLeft);
    // The starting texts of these two labels are cleared by escolherCliente before it shows them.
    lblCodigo = rotuloEscolhido(QStringLiteral("Codigo"), "lblCodigo");
    lblNome = rotuloEscolhido(QStringLiteral("Nome"), "lblNome");
    lblAlterarCliente = botaoCatalogo(QStringLiteral("Alterar cliente"), "lblAlterarCliente", true);
    auto* esc = new QHBoxLayout;
    esc->addWidget(lblCodigo);
    esc->addWidget(lblNome, 1);
    esc->addWidget(lblAlterarCliente);
    l->addLayout(esc);
    BitBtn1 = botaoCatalogo(QStringLiteral("Iniciar exportação de cliente(s)"), "BitBtn1");
    l->addWidget(BitBtn1, 0, Qt::AlignLeft);
    l->addStretch();
    return TabClientes;
}

// Works like the customer tab, with its own pair of radio buttons and labels, so a choice made
// there does not affect this one.
QWidget* T_frmexportadorNFe::montarAbaProdutos()
{
    TabProdutos = new QWidget;
    TabProdutos->setObjectName(QStringLiteral("TabProdutos"));
    auto* l = new QVBoxLayout(TabProdutos);
    radProdutosTodos = opcao(QStringLiteral("Exportar todos os produtos cadastrados no sistema."), "radProdutosTodos");
    radProdutosTodos->setChecked(true);
    radProdutosBuscar = opcao(QStringLiteral("Desejo selecionar o produto a ser exportado."), "radProdutosBuscar");
    l->addWidget(radProdutosTodos, 0, Qt::AlignLeft);
    l->addWidget(radProdutosBuscar, 0, Qt::AlignLeft);
    lblCodigoProduto = rotuloEscolhido(QString(), "lblCodigoProduto");
    lblDescricaoProduto = rotuloEscolhido(QString(), "lblDescricaoProduto");
    lblAlteraProduto = botaoCatalogo(QStringLiteral("Alterar produto a ser exportado"), "lblAlteraProduto", true);
    auto* esc = new QHBoxLayout;
    esc->addWidget(lblCodigoProduto);
    esc->addWidget(lblDescricaoProduto, 1);
    esc->addWidget(lblAlteraProduto);
    l->addLayout(esc);
    BitBtn2 = botaoCatalogo(QStringLiteral("Iniciar exportação de produtos"), "BitBtn2");
    l->addWidget(BitBtn2, 0, Qt::AlignLeft);
    l->addStretch();
    return TabProdutos;
}

// There is no picker here: BitBtn3Click exports the carriers with the branch as the only limit.
QWidget* T_frmexportadorNFe::montarAbaTransportadora()
{
    TabTransportadora = new QWidget;
    TabTransportadora->setObjectName(QStringLiteral("TabTransportadora"));
    auto* l = new QVBoxLayout(TabTransportadora);
    BitBtn3 = botaoCatalogo(QStringLiteral("Exportar transportadoras"), "BitBtn3");
    l->addWidget(BitBtn3, 0, Qt::AlignLeft);
    l->addStretch();
    return TabTransportadora;
}

// Call it before an export and pair it with esconderAguarde on success and failure alike.
void T_frmexportadorNFe::mostrarAguarde(int total)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty set gets 0 to 1 and
    // shows an empty bar.
    Gauge1->setRange(0, std::max(total, 1));
    Gauge1->setValue(0);
    lblregistro->clear();
    pnlAguarde->show();
    // The export runs on the interface thread, so the panel is painted only if events are
    // processed here. Leaving user input out keeps a click from starting a second export in the
    // middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The position is taken as counted from zero: with three records, 0, 1 and 2 set the bar to 1, 2
// and 3, which is full.
void T_frmexportadorNFe::avancarAguarde(int posicao, const QString& texto)
{
    lblregistro->setText(texto);
    Gauge1->setValue(posicao + 1);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void T_frmexportadorNFe::esconderAguarde()
{
    pnlAguarde->hide();
}

// Clears the labels as well as hiding them, so an earlier pick does not remain when the operator
// returns to the single-customer option.
void T_frmexportadorNFe::radClientesTodosClick()
{
    if (!radClientesTodos->isChecked())
        return;
    lblCodigo->clear();
    lblNome->clear();
    lblCodigo->hide();
    lblNome->hide();
    lblAlterarCliente->hide();
}

// A click on the option already checked asks again. Answering no leaves the labels as they were;
// if nothing was picked, BitBtn1Click refuses to export.
void T_frmexportadorNFe::radClientesBuscarClick()
{
    if (radClientesBuscar->isChecked() && T_frmMensagens::Pergunta(QStringLiteral("Procurar o cliente ?")))
        escolherCliente();
}

void T_frmexportadorNFe::lblAlterarClienteClick()
{
    if (T_frmMensagens::Pergunta(QStringLiteral("Alterar cliente a ser exportado ?")))
        escolherCliente();
}

// The picker runs before the labels are touched, so an exception keeps the former pick. An empty
// result drops it: the labels are shown blank, and BitBtn1Click then asks for a customer.
void T_frmexportadorNFe::escolherCliente()
{
    comFalhaMostrada([this] {
        const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
        lblCodigo->clear();
        lblNome->clear();
        lblCodigo->show();
        lblNome->show();
        lblAlterarCliente->show();
        if (!r.vazio()) {
            lblCodigo->setText(r.cliente.field(0, QStringLiteral("codigo")).asString());
            lblNome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
        }
    });
}

// Same rule as for customers: going back to "all" discards the picked product.
void T_frmexportadorNFe::radProdutosTodosClick()
{
    if (!radProdutosTodos->isChecked())
        return;
    lblCodigoProduto->clear();
    lblDescricaoProduto->clear();
    lblCodigoProduto->hide();
    lblDescricaoProduto->hide();
    lblAlteraProduto->hide();
}

void T_frmexportadorNFe::radProdutosBuscarClick()
{
    if (radProdutosBuscar->isChecked() && T_frmMensagens::Pergunta(QStringLiteral("Procurar produto ?")))
        escolherProduto();
}

void T_frmexportadorNFe::lblAlteraProdutoClick()
{
    if (T_frmMensagens::Pergunta(QStringLiteral("Alterar produto ?")))
        escolherProduto();
}

// Follows escolherCliente, but here the result itself may be missing, so p is tested before
// isEmpty is called on it.
void T_frmexportadorNFe::escolherProduto()
{
    comFalhaMostrada([this] {
        const auto p = produtos::servicos().escolherProduto(this, {});
        lblCodigoProduto->clear();
        lblDescricaoProduto->clear();
        lblCodigoProduto->show();
        lblDescricaoProduto->show();
        lblAlteraProduto->show();
        if (p && !p->isEmpty()) {
            lblCodigoProduto->setText(p->field(0, QStringLiteral("codigo")).asString());
            lblDescricaoProduto->setText(p->field(0, QStringLiteral("descricao")).asString());
        }
    });
}

// Asks, checks the pick, queries, asks again with what was found, and only then exports. Each
// refusal or failed query returns before the waiting panel is shown.
void T_frmexportadorNFe::BitBtn1Click()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma exportação dos clientes ?")))
        return;
    const bool um = radClientesBuscar->isChecked();
    // The code label holds the pick, so a hidden or blank one means that no customer was chosen.
    if (um && (lblCodigo->isHidden() || lblCodigo->text().trimmed().isEmpty())) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o cliente a ser exportado."), u'I', {mbOk});
        return;
    }
    // Starts with no single code, meaning all customers; an empty branch stands for "Todas". With
    // one customer picked, the branch limit still goes along with the code.
    notas::FiltroCatalogo filtro{filialEscolhida(), std::nullopt};
    if (um)
        filtro.umCodigo = lblCodigo->text();
    // Declared outside the lambda because the second question, the length of the bar and the
    // export all use the same records.
    DataSet ds;
    if (!comFalhaMostrada([&] { ds = notas::clientesParaCatalogo(_dm().ConnecDm, filtro); }))
        return;
    // The name comes from the queried row, and the empty test avoids reading row 0 when the filter
    // matched nothing.
    const QString pergunta = um ? QStringLiteral("Confirma a exportação do cliente\n\r") +
                                      (ds.isEmpty() ? QString() : ds.field(0, QStringLiteral("nome")).asString()) +
                                      QStringLiteral("?")
                                : QStringLiteral("Confirma a exportação de TODOS os clientes?");
    if (!T_frmMensagens::Pergunta(pergunta))
        return;
    mostrarAguarde(ds.recordCount());
    const bool ok = comFalhaMostrada([&] {
        notas::exportarClientesCatalogo(ds, [this](int i, int, const QString& nome) { avancarAguarde(i, nome); });
    });
    // Placed before the test of ok so that the panel also goes away after a failure.
    esconderAguarde();
    if (!ok)
        return;
    T_frmMensagens::Mensagem(um ? QStringLiteral("O Cliente ") + lblNome->text() +
                                      QStringLiteral(" foi exportado com sucesso!")
                                : QStringLiteral("Cliente exportados com sucesso!"),
                             u'I', {mbOk});
}

// Takes the same path as BitBtn1Click, but with a single question, so the export starts as soon as
// the query succeeds.
void T_frmexportadorNFe::BitBtn2Click()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma exportação dos produtos ?")))
        return;
    const bool um = radProdutosBuscar->isChecked();
    if (um && (lblCodigoProduto->isHidden() || lblCodigoProduto->text().trimmed().isEmpty())) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o produto a ser exportado."), u'I', {mbOk});
        return;
    }
    // Without a picked product the code stays unset and the branch alone limits the query.
    notas::FiltroCatalogo filtro{filialEscolhida(), std::nullopt};
    if (um)
        filtro.umCodigo = lblCodigoProduto->text();
    DataSet ds;
    if (!comFalhaMostrada([&] { ds = notas::produtosParaCatalogo(_dm().ConnecDm, filtro); }))
        return;
    mostrarAguarde(ds.recordCount());
    const bool ok = comFalhaMostrada([&] {
        notas::exportarProdutosCatalogo(ds, [this](int i, int, const QString& d) { avancarAguarde(i, d); });
    });
    // Hidden whatever the result; a failure has already been shown by comFalhaMostrada.
    esconderAguarde();
    if (ok)
        T_frmMensagens::Mensagem(QStringLiteral("Produto(s) exportado(s) com sucesso!"), u'I', {mbOk});
}

void T_frmexportadorNFe::BitBtn3Click()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma exportação das transportadoras ?")))
        return;
    // Query and export share one lambda, so a failure in either shows its message and skips the
    // success text. No progress panel is used.
    const bool ok = comFalhaMostrada([&] {
        const DataSet ds = notas::transportadorasParaCatalogo(_dm().ConnecDm, {filialEscolhida(), std::nullopt});
        notas::exportarTransportadorasCatalogo(ds);
    });
    if (ok)
        T_frmMensagens::Mensagem(QStringLiteral("Transportadora(s) exportada(s) com sucesso!"), u'I', {mbOk});
}
