/*
 * Edits sale kits directly in the sales database: a kit is opened by number or created from a
 * description, then products are added to it or removed. The number in TxtNumero is the shared
 * state that says which kit loading, adding and deleting act on. Adding goes from the typed code
 * through ProcurarProduto, which leaves the description in descricaoProduto_, to Ok, which stores
 * the item. After each change the grid is read again from the database instead of being patched.
 */
#include "pos/screens/T_frmVendaPadronizada.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/Kits.h"
#include "pos/RegrasItem.h"
#include "pos/VendaAtual.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

T_frmVendaPadronizada::T_frmVendaPadronizada(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmVendaPadronizada"));
    setWindowTitle(QStringLiteral("Kit de Venda"));
    auto* g = new QGridLayout(this);
    TxtNumero = new QLineEdit(QStringLiteral("0"), this);
    TxtNumero->setMaxLength(5);
    txtDescricao = new QLineEdit(this);
    txtDescricao->setMaxLength(50);
    g->addWidget(TxtNumero, 0, 0);
    g->addWidget(txtDescricao, 0, 1, 1, 4);
    btAbrir = new QPushButton(QStringLiteral("&Abrir kit"), this);
    btNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btDigitar = new QPushButton(QStringLiteral("&Digitar"), this);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    int col = 0;
    for (QPushButton* b : {btAbrir, btNovo, btDigitar, btExcluir, btFechar})
        g->addWidget(b, 1, col++);
    // Item entry needs a kit to add to, so the button stays off until AbrirKit finds one or Novo
    // creates one.
    btDigitar->setEnabled(false);
    DBGrid1 = new QTableView(this);
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Número"), QString()},
                         {QStringLiteral("codigo"), QStringLiteral("Cod."), QString()},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição"), QString()},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00")}});
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One line per item: the description takes the room the number, code and quantity leave.
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 110);
    DBGrid1->setColumnWidth(3, 70);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->setMinimumWidth(560);
    g->addWidget(DBGrid1, 2, 0, 1, 5);

    pnlItens = new QFrame(this);
    auto* p = new QGridLayout(pnlItens);
    p->addWidget(new QLabel(QStringLiteral("Digitação de ítens"), pnlItens), 0, 0, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Cód. Produto:"), pnlItens), 1, 0);
    txtcodigo = new QLineEdit(pnlItens);
    txtcodigo->setMaxLength(13);
    p->addWidget(txtcodigo, 1, 1);
    lblProduto = new QLabel(pnlItens);
    lblQtdAtual = new QLabel(QStringLiteral("Qtd. atual: "), pnlItens);
    p->addWidget(lblProduto, 2, 0, 1, 2);
    p->addWidget(lblQtdAtual, 2, 2);
    p->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlItens), 3, 0);
    txtqtd = new QLineEdit(QStringLiteral("0.00"), pnlItens);
    ui::Form::makeAmountField(txtqtd);
    p->addWidget(txtqtd, 3, 1);
    btOk = new QPushButton(QStringLiteral("&Ok"), pnlItens);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlItens);
    p->addWidget(btOk, 4, 0);
    p->addWidget(btCancelar, 4, 1);
    g->addWidget(pnlItens, 3, 0, 1, 5);
    pnlItens->hide();

    connect(btAbrir, &QPushButton::clicked, this, [this] { AbrirKit(); });
    connect(btNovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(btDigitar, &QPushButton::clicked, this, [this] { Digitar(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btCancelar, &QPushButton::clicked, pnlItens, &QWidget::hide);
    // editingFinished comes on Enter and also when the field loses focus. The empty test lets the
    // operator leave the field blank without a "not found" message.
    connect(txtcodigo, &QLineEdit::editingFinished, this, [this] {
        if (!txtcodigo->text().trimmed().isEmpty())
            ProcurarProduto();
    });
    // The form opens with the next number proposed and padded to five digits: 12 is shown as
    // "00012".
    ProcuraCod();
    TxtNumero->setText(CompletaZeros(QString::number(PadraoNum), 5));
}

// Turns the padded text back into a number, "00012" into 12. Text that is not a number gives 0.
int T_frmVendaPadronizada::numero() const
{
    return TxtNumero->text().trimmed().toInt();
}

// Only proposes a number and reserves nothing; Novo replaces it with the one criarKit returns.
void T_frmVendaPadronizada::ProcuraCod()
{
    PadraoNum = pos::proximoNumeroKit(pos::conexaoVendas());
    if (PadraoNum == 1)
        txtDescricao->clear();
}

void T_frmVendaPadronizada::carregarItens()
{
    modelo_->setDataSet(pos::itensDoKit(pos::conexaoVendas(), numero()));
}

void T_frmVendaPadronizada::AbrirKit()
{
    TxtNumero->setText(CompletaZeros(QString::number(numero()), 5));
    DataSet k = pos::kit(pos::conexaoVendas(), numero());
    // An unknown number is replaced by the next proposed one, and the grid is left as it was.
    if (k.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Padrão de venda não encontrado !"), QLatin1Char('C'), {mbOk});
        ProcuraCod();
        TxtNumero->setText(CompletaZeros(QString::number(PadraoNum), 5));
        TxtNumero->setFocus();
        return;
    }
    carregarItens();
    txtDescricao->setText(k.field(QStringLiteral("descricao")).asString());
    btDigitar->setEnabled(true);
}

// The proposed number is refreshed before the question, and nothing is written until the operator
// answers Sim. Then the items of the new kit are loaded and item entry opens at once.
void T_frmVendaPadronizada::Novo()
{
    if (txtDescricao->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma descrição para o novo kit!"), QLatin1Char('I'), {mbOk});
        return;
    }
    ProcuraCod();
    TxtNumero->setText(CompletaZeros(QString::number(PadraoNum), 5));
    if (!T_frmMensagens::Mensagem(QStringLiteral("Criar novo kit de venda para o PDV ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    // The new kit's own number, read back on the same connection (not "the newest kit").
    const int n = pos::criarKit(pos::conexaoVendas(), glb_filial, txtDescricao->text().trimmed());
    TxtNumero->setText(CompletaZeros(QString::number(n), 5));
    carregarItens();
    btDigitar->setEnabled(true);
    Digitar();
}

void T_frmVendaPadronizada::Digitar()
{
    pnlItens->show();
    txtcodigo->setFocus();
}

// On success it fills the labels and descricaoProduto_ and puts the product's own code in the
// field, even when a bar code was typed. That is the code Ok stores in the kit.
bool T_frmVendaPadronizada::ProcurarProduto()
{
    const QString codigo = txtcodigo->text().trimmed();
    // The length decides the column: "123456", with six characters, is looked up in codigo, while
    // a 13-digit bar code goes to codigobarras. The column name is one of two fixed words; the
    // typed text itself is passed as a parameter.
    const QString coluna = codigo.size() < 7 ? QStringLiteral("codigo") : QStringLiteral("codigobarras");
    DataSet p = pos::conexaoVendas().select(SelectProdutos() + tabelaProdutos() + QStringLiteral(" where ") + coluna +
                                                QStringLiteral("=:c and codigofilial=:f limit 1"),
                                            {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), glb_filial}});
    if (p.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado na filial origem !"), QLatin1Char('C'), {mbOk});
        txtcodigo->clear();
        txtcodigo->setFocus();
        // An empty description tells Ok that no product has been found yet.
        descricaoProduto_.clear();
        return false;
    }
    // The quantity on the product's row, shown for information only; the kit receives the one
    // typed in txtqtd.
    quantidade = p.field(QStringLiteral("quantidade")).asCurrency();
    lblQtdAtual->setText(QStringLiteral("Qtd. atual: ") + quantidade.format(u"##0.00"));
    descricaoProduto_ = p.field(QStringLiteral("descricao")).asString();
    lblProduto->setText(descricaoProduto_);
    txtcodigo->setText(p.field(QStringLiteral("codigo")).asString());
    return true;
}

void T_frmVendaPadronizada::Ok()
{
    // Text that cannot be read as a value becomes zero, so it is refused together with zero and
    // negative quantities.
    const Currency q = pos::valorDigitado(txtqtd->text()).value_or(Currency());
    if (q <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma quantidade !"), QLatin1Char('C'), {mbOk});
        txtqtd->setFocus();
        return;
    }
    // A description already filled means the lookup was done when the code field was left.
    // Otherwise it is done now, and Ok stops if the product is not found, since ProcurarProduto
    // has already told the operator.
    if (descricaoProduto_.isEmpty() && !ProcurarProduto())
        return;
    // For a product already in the kit the fields are kept, so the operator can correct the code
    // without typing the quantity again.
    if (pos::incluirItemKit(pos::conexaoVendas(), numero(), txtcodigo->text().trimmed(), descricaoProduto_, q) ==
        pos::ResultadoItemKit::JaIncluido) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já incluído !"), QLatin1Char('C'), {mbOk});
        txtcodigo->setFocus();
        return;
    }
    carregarItens();
    txtcodigo->clear();
    // Without this, Ok would skip the lookup for the next code and store it under the previous
    // product's description.
    descricaoProduto_.clear();
    txtcodigo->setFocus();
    txtqtd->setText(QStringLiteral("0.00"));
}

void T_frmVendaPadronizada::Excluir()
{
    const DataSet& itens = modelo_->dataSet();
    if (itens.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem na grade !"), QLatin1Char('C'), {mbOk});
        return;
    }
    // With no current row the first one is taken. The question names the item, so the operator
    // sees what would be deleted.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const QString descricao = itens.field(linha, QStringLiteral("descricao")).asString();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o item  '") + descricao + QStringLiteral("' ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The product code is enough to find the row within the kit, because a product stands there at
    // most once.
    pos::excluirItemKit(pos::conexaoVendas(), numero(), itens.field(linha, QStringLiteral("codigo")).asString());
    carregarItens();
}
