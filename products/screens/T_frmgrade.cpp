/*
 * Maintains the values of the grade model named by the current tab and saves each change through
 * the grade functions. Loading goes through carregar, which refills cdsGrade for modelo and
 * restores the current row; the handlers then act on that row of cdsGrade, which the grid's
 * selection keeps in step. Adding and renaming share one entry panel: btNovaClick or
 * btAlterarClick opens it with the button that fits, and btOkClick or btAlterarOkClick saves,
 * reloads and closes it. Deleting works straight from the list, after a manager's release and a
 * question.
 */
#include "products/screens/T_frmgrade.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/GradeDados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

T_frmgrade::T_frmgrade(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Grade de Produtos"));
    setFocusColouring(true);
    auto* v = new QVBoxLayout(this);
    PageControl1 = new QTabBar(this);
    PageControl1->addTab(QStringLiteral("Tamanho"));
    PageControl1->addTab(QStringLiteral("Cor"));
    v->addWidget(PageControl1);
    DBGrid1 = new QTableView(this);
    gradeModelo = new DataSetModel(this);
    gradeModelo->setColumns({{QStringLiteral("grade"), QStringLiteral("Grade"), {}}});
    DBGrid1->setModel(gradeModelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(DBGrid1);

    pnlEntrada = new QFrame(this);
    auto* e = new QHBoxLayout(pnlEntrada);
    lblModelo = new QLabel(modelo, pnlEntrada);
    e->addWidget(lblModelo);
    e->addWidget(new QLabel(QStringLiteral("Grade:"), pnlEntrada));
    txtgrade = new QLineEdit(pnlEntrada);
    txtgrade->setMaxLength(20);
    ui::campoMaiusculo(txtgrade);
    e->addWidget(txtgrade);
    btOk = new QPushButton(QStringLiteral("Ok"), pnlEntrada);
    btAlterarOk = new QPushButton(QStringLiteral("Alterar"), pnlEntrada);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlEntrada);
    e->addWidget(btOk);
    e->addWidget(btAlterarOk);
    e->addWidget(btCancelar);
    pnlEntrada->setVisible(false);
    v->addWidget(pnlEntrada);

    auto* b = new QHBoxLayout;
    btNova = new QPushButton(QStringLiteral("&Nova"), this);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btFechar = new QPushButton(QStringLiteral("F&echar"), this);
    for (auto* x : {btNova, btAlterar, btExcluir, btFechar})
        b->addWidget(x);
    v->addLayout(b);

    // Connected only after both tabs are added: the first addTab already makes its tab current,
    // and the signal would run mostrarModelo before lblModelo exists.
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int i) { mostrarModelo(PageControl1->tabText(i)); });
    connect(btNova, &QPushButton::clicked, this, &T_frmgrade::btNovaClick);
    connect(btOk, &QPushButton::clicked, this, &T_frmgrade::btOkClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmgrade::btAlterarClick);
    connect(btAlterarOk, &QPushButton::clicked, this, &T_frmgrade::btAlterarOkClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmgrade::btExcluirClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmgrade::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The selection model is created by setModel, so this has to come after it; setting another
    // model on the grid would leave this connection on the old selection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            cdsGrade.setCurrentRow(i.row());
    });
    carregar();
}

Connection& T_frmgrade::con()
{
    return _dm13().ConnecDm13;
}

void T_frmgrade::carregar()
{
    // The row is remembered before the reload and then forced into the new range. After deleting
    // the last of 5 values, row 4 is clamped to 0..3 and becomes 3. An empty list gives the range
    // 0..0, since the upper bound never falls below 0.
    const int linha = cdsGrade.currentRow();
    cdsGrade = grade::valoresDoModelo(con(), modelo);
    gradeModelo->setDataSet(cdsGrade);
    setLinhaAtual(std::clamp(linha, 0, std::max(0, cdsGrade.recordCount() - 1)));
}

void T_frmgrade::setLinhaAtual(int linha)
{
    cdsGrade.setCurrentRow(linha);
    // On an empty list row 0 has no grid index, so only the data set is positioned. Otherwise the
    // grid follows, and its signal sets the same row again without looping.
    if (linha >= 0 && linha < cdsGrade.recordCount())
        DBGrid1->setCurrentIndex(gradeModelo->index(linha, 0));
}

void T_frmgrade::mostrarModelo(const QString& nome)
{
    modelo = nome;
    lblModelo->setText(nome);
    // Drops the previous model's data first, so that carregar starts from the position of a fresh
    // data set and not from the row chosen under the other tab.
    cdsGrade = DataSet();
    carregar();
}

void T_frmgrade::btNovaClick()
{
    txtgrade->clear();
    btOk->setVisible(true);
    btAlterarOk->setVisible(false);
    pnlEntrada->setVisible(true);
    txtgrade->setFocus();
}

void T_frmgrade::btOkClick()
{
    const QString valor = txtgrade->text();
    if (valor.isEmpty()) {
        txtgrade->setFocus();
        return;
    }
    // An empty message means the value was added. On a refusal the panel stays open with the typed
    // text, ready to be corrected.
    mensagem = grade::incluirValor(con(), modelo, valor);
    if (!mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        return;
    }
    carregar();
    pnlEntrada->setVisible(false);
}

void T_frmgrade::btAlterarClick()
{
    if (cdsGrade.isEmpty())
        return;
    txtgrade->setText(cdsGrade.field(QStringLiteral("grade")).asString());
    btOk->setVisible(false);
    btAlterarOk->setVisible(true);
    pnlEntrada->setVisible(true);
    txtgrade->setFocus();
}

void T_frmgrade::btAlterarOkClick()
{
    const QString valor = txtgrade->text();
    if (valor.isEmpty() || cdsGrade.isEmpty()) {
        txtgrade->setFocus();
        return;
    }
    const int inc = int(cdsGrade.field(QStringLiteral("inc")).asInteger());
    // The repeated value is refused before the question is asked, and the panel stays open for
    // another text. Answering no to the question also leaves it open.
    if (grade::valorRepetido(con(), modelo, inc, valor)) {
        T_frmMensagens::Mensagem(QStringLiteral("Grade já existe !"), u'C', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Alterar grade ?"), u'Q', {mbSim, mbNao}))
        return;
    grade::renomearValor(con(), modelo, inc, valor);
    carregar();
    pnlEntrada->setVisible(false);
}

void T_frmgrade::btExcluirClick()
{
    if (cdsGrade.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem na grade"), u'I', {mbOk});
        return;
    }
    // The release comes first and the question second; nothing is deleted unless both succeed,
    // because the deletion reaches all products.
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Excluir grade de produto")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir grade de todos os produtos ?"), u'Q', {mbSim, mbNao}))
        return;
    grade::excluirValor(con(), int(cdsGrade.field(QStringLiteral("inc")).asInteger()));
    carregar();
}

void T_frmgrade::btCancelarClick()
{
    pnlEntrada->setVisible(false);
}
