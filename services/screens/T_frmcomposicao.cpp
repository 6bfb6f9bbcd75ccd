/*
 * Builds and runs the dialog that edits the raw materials making up one product. A typed or picked
 * code is checked by txtcodigoExit, which leaves the accepted register row in materia_;
 * btincluirClick turns that row and the quantity into a composition row, and btexcluirClick
 * removes the selected one. After either, carregar reads the rows and the summed cost again, so
 * the grid follows the database instead of being edited in place. While materia_ is empty,
 * btincluirClick adds nothing.
 */
#include "services/screens/T_frmcomposicao.h"

#include "core/Globals.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "services/Composicao.h"
#include "services/screens/FabricaTelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace fabrica;

// The rows are first read in primeiraExibicao, so the grid is set up here over a composicao_ that
// is still empty.
T_frmcomposicao::T_frmcomposicao(const QString& cod, const QString& desc, const QString& filial, QWidget* parent)
    : ui::Form(parent), codigo(cod), descricao(desc), filial_(filial)
{
    setObjectName(QStringLiteral("frmcomposicao"));
    setWindowTitle(QStringLiteral("Composição do produto: ") + codigo + QLatin1Char(' ') + descricao);
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* aba = new QWidget(PageControl1);
    auto* la = new QVBoxLayout(aba);
    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1 = gradeFabrica(aba, "DBGrid1");
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({C{QStringLiteral("codigomateria"), QStringLiteral("Código")},
                         C{QStringLiteral("descricaomateria"), QStringLiteral("Descrição")},
                         C{QStringLiteral("unidade"), QStringLiteral("Unidade")},
                         C{QStringLiteral("quantidade"), QStringLiteral("Qtd"), QStringLiteral("##0.0000"), dir},
                         C{QStringLiteral("custo"), QStringLiteral("Custo R$"), QStringLiteral("##0.0000"), dir},
                         C{QStringLiteral("custototal"), QStringLiteral("Total R$"), QStringLiteral("##0.0000"), dir}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, composicao_);
    // Section 1 is "Descrição", the second entry given to setColumns; reordering the columns means
    // changing this index too.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    la->addWidget(DBGrid1, 1);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Código (Matéria prima):"), aba), 0, 0);
    txtcodigo = ui::Form::campoNomeado(aba, "txtcodigo", 5);
    g->addWidget(txtcodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtd.:"), aba), 0, 2);
    txtquantidade = ui::Form::valorNomeado(aba, "txtquantidade");
    // The starting value is one btincluirClick refuses, so a quantity has to be typed for each
    // material.
    txtquantidade->setText(QStringLiteral("0.0000"));
    g->addWidget(txtquantidade, 0, 3);
    lblmateria = new QLabel(aba);
    lblmateria->setObjectName(QStringLiteral("lblmateria"));
    g->addWidget(lblmateria, 0, 4);
    auto* bi = new QHBoxLayout;
    btincluir = botaoFabrica(aba, "btincluir", QStringLiteral("&Incluir"), bi);
    btexcluir = botaoFabrica(aba, "btexcluir", QStringLiteral("&Excluir"), bi);
    g->addLayout(bi, 0, 5);
    chkmateria = new QCheckBox(QStringLiteral("Mostrar somente matéria prima"), aba);
    chkmateria->setObjectName(QStringLiteral("chkmateria"));
    // The tick narrows the picker only; a code typed by hand does not go through this filter.
    chkmateria->setChecked(true);
    g->addWidget(chkmateria, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Custos matéria prima:"), aba), 1, 2);
    lblcusto = new QLabel(aba);
    lblcusto->setObjectName(QStringLiteral("lblcusto"));
    g->addWidget(lblcusto, 1, 3);
    la->addLayout(g);
    PageControl1->addTab(aba, QStringLiteral("Matéria Prima"));
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("Mão de Obra"));
    raiz->addWidget(PageControl1, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), baixo);
    raiz->addLayout(baixo);

    QWidget* ordem[] = {DBGrid1, txtcodigo, txtquantidade, btincluir, btexcluir, chkmateria, btsair};
    // Each step links a widget to the one before it, hence the start at 1: seven widgets give six
    // links.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    conferencias_ = new ui::ConferenciaCampos(this);
    // Moving to one of these widgets skips the check of the code. Otherwise an empty code would
    // open the picker when the operator only wants to leave, look at the grid or change the tick.
    for (QWidget* w : {static_cast<QWidget*>(btsair), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(chkmateria)})
        conferencias_->semConferenciaPara(w);
    // The same check serves leaving the field and the conferirCampos call in btincluirClick, so it
    // must return false whenever the code was not accepted.
    conferencias_->conferirAoSair(txtcodigo, [this] { return txtcodigoExit(); });
    connect(btincluir, &QPushButton::clicked, this, &T_frmcomposicao::btincluirClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmcomposicao::btexcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 480);
}

// Focus starts in the grid, so that the empty code is not the first field to be left, which would
// open the picker.
void T_frmcomposicao::primeiraExibicao()
{
    carregar();
    DBGrid1->setFocus();
}

// If the first read fails, composicao_ and the cost label keep what they had, and the model is
// given the earlier rows again.
void T_frmcomposicao::carregar()
{
    ui::comErroMostrado([&] {
        composicao_ = composicao(conexaoMaterias(), codigo);
        lblcusto->setText(formatarCustoComposicao(custoComposicao(conexaoMaterias(), codigo)));
    });
    modelo_->setDataSet(composicao_);
    if (!composicao_.isEmpty())
        DBGrid1->selectRow(composicao_.recordCount() - 1);
}

// An empty field is first filled from the picker, then the product and the duplicate test are read
// together. True is returned only after materia_ has received the row just read; each refusal
// after a completed read empties it and puts the focus back in the code.
bool T_frmcomposicao::txtcodigoExit()
{
    QString cod = txtcodigo->text().trimmed();
    if (cod.isEmpty()) {
        // The register's picker, on the raw materials while "Mostrar somente matéria prima" is ticked.
        produtos::OpcoesSeletor op;
        op.somenteMateriaPrima = chkmateria->isChecked();
        const std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(this, op);
        // No value and an empty set both count as nothing chosen.
        if (!escolhido || escolhido->isEmpty()) {
            txtcodigo->setFocus();
            return false;
        }
        cod = escolhido->field(0, QStringLiteral("codigo")).asString();
        txtcodigo->setText(cod);
    }
    DataSet p;
    bool ja = false;
    // A failed read returns false without touching materia_, so a caller has to look at the result
    // and not at materia_ alone.
    if (!ui::comErroMostrado([&] {
            p = lerProdutoDaFilial(conexaoMaterias(), cod, glb_filial);
            ja = materiaNaComposicao(conexaoMaterias(), codigo, cod);
        }))
        return false;
    if (!ehMateriaPrima(p))
        T_frmMensagens::Mensagem(QStringLiteral("Aviso: Produto não é do tipo matéria prima !"), u'C', {mbOk});
    if (p.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado na filial !"), u'C', {mbOk});
        lblmateria->clear();
        // Without this, a material accepted earlier could be added while the field shows the
        // refused code.
        materia_ = DataSet();
        txtcodigo->setFocus();
        return false;
    }
    if (ja) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já incluído !"), u'I', {mbOk});
        materia_ = DataSet();
        txtcodigo->setFocus();
        return false;
    }
    materia_ = p;
    lblmateria->setText(cod + QLatin1Char(' ') + p.field(0, QStringLiteral("descricao")).asString());
    return true;
}

// The empty code is tested before conferirCampos because that check would open the picker; here a
// click with no code simply does nothing.
void T_frmcomposicao::btincluirClick()
{
    if (txtcodigo->text().trimmed().isEmpty())
        return;
    if (!conferencias_->conferirCampos({txtcodigo}) || materia_.isEmpty())
        return;
    const Currency q = ui::valorDoCampo(txtquantidade);
    // Zero and negative values stop here: 0.0000 is refused, 1.5000 goes on to the confirmation.
    if (q <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite uma quantidade !"), u'C', {mbOk});
        txtquantidade->setFocus();
        txtquantidade->selectAll();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Incluir ?"), u'Q', {mbSim, mbNao}))
        return;
    // The values come from the row read by the code's check and not from the screen, so the cost
    // handed over is the one found at that moment.
    MateriaDaComposicao m{materia_.field(0, QStringLiteral("codigo")).asString(),
                          materia_.field(0, QStringLiteral("descricao")).asString(),
                          materia_.field(0, QStringLiteral("unidade")).asString(),
                          materia_.field(0, QStringLiteral("custo")).asCurrency()};
    InclusaoComposicao r = InclusaoComposicao::Incluida;
    if (!ui::comErroMostrado([&] {
            r = incluirNaComposicao(conexaoMaterias(), filial_, codigo, descricao, m, q);
        }))
        return;
    // The duplicate test in txtcodigoExit ran before the confirmation, so the insert reports its
    // own result. A row added in between ends here with a notice, and the list is then reloaded
    // and the fields cleared as after a success.
    if (r == InclusaoComposicao::JaIncluida)
        T_frmMensagens::Mensagem(QStringLiteral("Código já incluído !"), u'I', {mbOk});
    carregar();
    materia_ = DataSet();
    lblmateria->clear();
    txtquantidade->setText(QStringLiteral("0.0000"));
    txtcodigo->clear();
    txtcodigo->setFocus();
}

void T_frmcomposicao::btexcluirClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (composicao_.isEmpty())
        return;
    // Without a current cell the first row is taken. The grid row is used as an index into
    // composicao_, so the grid must show the rows in the order of that set.
    const int l = i.isValid() ? i.row() : 0;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir ?"), u'Q', {mbSim, mbNao}))
        return;
    // The row is identified by its inc. The reload below also runs after a failure and shows what
    // the database still holds.
    ui::comErroMostrado([&] { excluirDaComposicao(conexaoMaterias(), composicao_.field(l, QStringLiteral("inc")).asInteger()); });
    carregar();
}
