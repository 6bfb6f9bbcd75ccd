/*
 * Lists the variants of one product at one branch and lets the operator find, pick, distribute,
 * correct or delete them. The list is loaded on the first show, not in the constructor, because
 * the caller fills in the product, branch and receipt in between. From then on cdsGradeQtd's
 * current row, kept in step with the grid, decides which variant a handler works on. When
 * distributing, btIncluirClick writes each quantity and counts it in distribuicao_, and the dialog
 * accepts itself once that is complete. Corrections and deletions save directly and reload through
 * abrirLista.
 */
#include "products/screens/T_frmgradeQtd.h"

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmgradeQtd::T_frmgradeQtd(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Grade de produtos"));
    setFocusColouring(true);
    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Grade de produtos"), this);
    lblTitulo->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:4px"));
    v->addWidget(lblTitulo);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Procura:"), this));
    txtProcura = new QLineEdit(this);
    busca->addWidget(txtProcura);
    busca->addWidget(new QLabel(QStringLiteral("(Enter para procurar)"), this));
    v->addLayout(busca);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    modelo->setColumns({{QStringLiteral("grade"), QStringLiteral("Grade"), {}},
                        {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView{background:yellow;color:blue;font-size:14pt}"));
    v->addWidget(DBGrid1);

    pnlEntrada = new QFrame(this);
    auto* e = new QVBoxLayout(pnlEntrada);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Qtd:"), pnlEntrada));
    txtqtd = new QLineEdit(pnlEntrada);
    ui::Form::makeAmountField(txtqtd);
    linha->addWidget(txtqtd);
    btIncluir = new QPushButton(QStringLiteral("Incluir"), pnlEntrada);
    btAlterarQtd = new QPushButton(QStringLiteral("&Alterar"), pnlEntrada);
    btAlterarQtd->setVisible(false);
    linha->addWidget(btIncluir);
    linha->addWidget(btAlterarQtd);
    e->addLayout(linha);
    auto* tot = new QHBoxLayout;
    tot->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlEntrada));
    lblQtdInc = new QLabel(QStringLiteral("0.00"), pnlEntrada);
    tot->addWidget(lblQtdInc);
    tot->addWidget(new QLabel(QStringLiteral("Restante:"), pnlEntrada));
    lblRest = new QLabel(QStringLiteral("0.00"), pnlEntrada);
    tot->addWidget(lblRest);
    e->addLayout(tot);
    e->addWidget(new QLabel(QStringLiteral("* Não existe crítica de Estoque por grade"), pnlEntrada));
    lblAjuda = new QLabel(QStringLiteral("Procure a grade e distribua as quantidades.\r\nQuando as qtd forem "
                                         "atingidas o form \r\nserá fechado."),
                          pnlEntrada);
    e->addWidget(lblAjuda);
    pnlEntrada->setVisible(false);
    v->addWidget(pnlEntrada);

    pnlRodape = new QFrame(this);
    auto* r = new QHBoxLayout(pnlRodape);
    btConfirmar = new QPushButton(QStringLiteral("Confirmar"), pnlRodape);
    btExcluir = new QPushButton(QStringLiteral("&Excluir"), pnlRodape);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlRodape);
    // Stays disabled unless the caller enables it; btAlterarClick still checks the operator's
    // right.
    btAlterar->setEnabled(false);
    r->addWidget(btConfirmar);
    r->addWidget(btExcluir);
    r->addWidget(btAlterar);
    v->addWidget(pnlRodape);

    connect(btConfirmar, &QPushButton::clicked, this, &T_frmgradeQtd::btConfirmarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmgradeQtd::btExcluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmgradeQtd::btAlterarClick);
    connect(btIncluir, &QPushButton::clicked, this, &T_frmgradeQtd::btIncluirClick);
    connect(btAlterarQtd, &QPushButton::clicked, this, &T_frmgradeQtd::btAlterarQtdClick);
    connect(txtProcura, &QLineEdit::returnPressed, this, &T_frmgradeQtd::txtProcuraEnter);
    // Fires on Enter and when the field loses focus. The check against the quantity left applies
    // only to distributing, so it is skipped while btAlterarQtd is visible; an empty field is
    // skipped too, so that the operator can leave it without a message.
    connect(txtqtd, &QLineEdit::editingFinished, this, [this] {
        if (!btAlterarQtd->isVisible() && !txtqtd->text().isEmpty())
            txtqtdExit();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            cdsGradeQtd.setCurrentRow(i.row());
    });
}

Connection& T_frmgradeQtd::con()
{
    return _dm13().ConnecDm13;
}

void T_frmgradeQtd::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    FormShow();
}

void T_frmgradeQtd::abrirLista()
{
    // Keeps the operator's place across a reload. With 3 rows and the last one deleted, row 2 is
    // clamped to 0..1 and becomes 1; an empty list gives 0.
    int linha = cdsGradeQtd.currentRow();
    cdsGradeQtd = grade::listarGradeQtd(con(), arquivo, codigo, codigofilial, entradaNumero);
    modelo->setDataSet(cdsGradeQtd);
    setLinhaAtual(std::clamp(linha, 0, std::max(0, cdsGradeQtd.recordCount() - 1)));
}

void T_frmgradeQtd::setLinhaAtual(int linha)
{
    cdsGradeQtd.setCurrentRow(linha);
    // The model must already hold the new data set here, or the index would point into the old
    // list. The resulting grid signal only sets the same row again.
    if (linha >= 0 && linha < cdsGradeQtd.recordCount())
        DBGrid1->setCurrentIndex(modelo->index(linha, 0));
}

QString T_frmgradeQtd::gradeEscolhida() const
{
    // Also empty when the data set stands past its last row, so the field is read only from a real
    // row.
    if (cdsGradeQtd.isEmpty() || cdsGradeQtd.eof())
        return {};
    return cdsGradeQtd.field(QStringLiteral("grade")).asString();
}

void T_frmgradeQtd::FormShow()
{
    // Runs once, whether the dialog is really shown or driven by a test.
    if (mostrado_)
        return;
    // Set before any work. A second show would otherwise start distribuicao_ again from the full
    // quantity and clear the rows already written for this receipt.
    mostrado_ = true;
    abrirLista();
    // The title comes from the first row, whatever row is current; without variants it is left
    // blank after the colon.
    const QString modeloGrade =
        cdsGradeQtd.isEmpty() ? QString() : cdsGradeQtd.field(0, QStringLiteral("descricaograde")).asString();
    lblTitulo->setText(QStringLiteral("Qtd por grade: ") + modeloGrade);
    setWindowTitle(lblTitulo->text());
    // Built here because quantidade is known only after the caller has set it. Nothing is
    // distributed yet, so both labels start at the full amount: for 10, each shows 10.00.
    distribuicao_ = grade::Distribuicao(quantidade);
    lblQtdInc->setText(quantidade.format(u"##0.00"));
    lblRest->setText(quantidade.format(u"##0.00"));
    txtProcura->setFocus();
    if (modoDistribuir()) {
        // Hides Confirmar, Excluir and Alterar while distributing, so that the dialog confirms
        // itself only through a complete distribution.
        pnlRodape->setVisible(false);
        if (txtqtd->isEnabled() && pnlEntrada->isVisible())
            txtqtd->setFocus();
        // Clearing is tied to the list coming from "produtosgrade", in upper or lower case; with
        // "entradagrade" the existing distribution is kept.
        if (arquivo.compare(QStringLiteral("produtosgrade"), Qt::CaseInsensitive) == 0)
            grade::limparDistribuicao(con(), entradaNumero, codigo, codigofilial);
    }
}

void T_frmgradeQtd::txtProcuraEnter()
{
    const QString texto = txtProcura->text();
    if (texto.isEmpty())
        return;
    // A negative result means no match and leaves the current row where it was; otherwise the
    // result is the row to move to.
    const int i = grade::procurarGrade(cdsGradeQtd, texto);
    if (i < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Grade não encontrada !"), u'C', {mbOk});
        txtProcura->setFocus();
        return;
    }
    setLinhaAtual(i);
    DBGrid1->setFocus();
}

Currency T_frmgradeQtd::qtdDigitada() const
{
    // The check, the written row and the running total all use this rounded value, so they agree:
    // 3.456 counts as 3.46 everywhere.
    return Currency::fromString(txtqtd->text()).rounded(2);
}

bool T_frmgradeQtd::txtqtdExit()
{
    if (!distribuicao_.cabe(qtdDigitada())) {
        T_frmMensagens::Mensagem(QStringLiteral("Quantidade distribuída incorretamente nas grades!"), u'I', {mbOk});
        txtqtd->setFocus();
        return false;
    }
    return true;
}

void T_frmgradeQtd::btIncluirClick()
{
    // The check is repeated here because the one on leaving the field only warns and gives the
    // focus back; this one stops the write.
    if (cdsGradeQtd.isEmpty() || !txtqtdExit())
        return;
    const Currency q = qtdDigitada();
    // The variant is taken from the current row of the list. The row is written before the amount
    // is counted, so a write that throws leaves the remainder unchanged.
    grade::incluirDistribuicao(con(), entradaNumero, codigofilial, codigo, cdsGradeQtd, cdsGradeQtd.currentRow(), q,
                               origem);
    // With 10 to distribute, 6 leaves 4.00 on the label and the dialog open; a further 4 completes
    // it, and btConfirmarClick closes it as accepted.
    const bool completo = distribuicao_.incluir(q);
    lblRest->setText(distribuicao_.restante().format(u"##0.00"));
    DBGrid1->setFocus();
    if (completo)
        btConfirmarClick();
}

void T_frmgradeQtd::btAlterarClick()
{
    // The help text describes distributing, which does not apply to a correction.
    lblAjuda->clear();
    if (!acesso::temDireito(QStringLiteral("estacerto"))) {
        T_frmMensagens::Mensagem(QStringLiteral("acesso negado para acerto !"), u'I', {mbOk});
        return;
    }
    if (cdsGradeQtd.isEmpty())
        return;
    txtqtd->setText(cdsGradeQtd.field(QStringLiteral("quantidade")).asCurrency().toString(2));
    btIncluir->setVisible(false);
    // Being visible is also what switches off the distribution check when the field is left, so
    // this button must be shown before the operator can edit.
    btAlterarQtd->setVisible(true);
    pnlEntrada->setVisible(true);
    txtqtd->setFocus();
}

void T_frmgradeQtd::btAlterarQtdClick()
{
    if (!cdsGradeQtd.isEmpty() && T_frmMensagens::Mensagem(QStringLiteral("Confirma ? "), u'Q', {mbSim, mbNao})) {
        const int inc = int(cdsGradeQtd.field(QStringLiteral("inc")).asInteger());
        // The typed quantity replaces no part of distribuicao_ and is not limited by it. The list
        // is reloaded even when the row was not found, so that it shows what is stored now.
        if (!grade::corrigirQuantidade(con(), inc, qtdDigitada()))
            T_frmMensagens::Mensagem(QStringLiteral("Grade não encontrada !"), u'C', {mbOk});
        abrirLista();
    }
    // Runs after a no as well: the panel closes and Incluir is put back in place of Alterar, the
    // state the constructor set up.
    pnlEntrada->setVisible(false);
    btAlterarQtd->setVisible(false);
    btIncluir->setVisible(true);
}

void T_frmgradeQtd::btExcluirClick()
{
    if (cdsGradeQtd.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem na grade"), u'I', {mbOk});
        return;
    }
    // The release request carries the product's code and description, so that it says which
    // product the deletion concerns.
    acesso::PedidoRemoto remoto;
    remoto.produto = true;
    remoto.codPrd = codigo;
    remoto.descPrd = cdsGradeQtd.field(QStringLiteral("descricao")).asString();
    if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Excluir grade de produto"), remoto))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ? "), u'Q', {mbSim, mbNao}))
        return;
    // Reached only after both the release and the confirmation; the row's inc identifies the
    // variant to delete.
    grade::excluirVariante(con(), int(cdsGradeQtd.field(QStringLiteral("inc")).asInteger()));
    abrirLista();
}

void T_frmgradeQtd::btConfirmarClick()
{
    accept();
}
