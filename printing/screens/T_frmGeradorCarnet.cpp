// The designer's window and its tab "Relatórios": the layout list and the layout panel.
#include "printing/screens/T_frmGeradorCarnet.h"

#include "core/DataModules.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/screens/PreviewCarnet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace gerador_carnet {

// Hands out the data module's connection by reference; the window neither opens nor owns one, and
// the database calls below all go through here.
Connection& conexao()
{
    return _dm15().ConnecDm15;
}

// Builds the number fields of the layout panel alike; tipo chooses between decimal measures and
// whole counts such as rows and columns.
QLineEdit* medida(QWidget* dono, const char* nome, ui::TipoNumero tipo)
{
    QLineEdit* e = ui::Form::campoNomeado(dono, nome, 12);
    ui::campoNumerico(e, tipo);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A number typed in a measure field; 0 when empty or not a number.
double numeroDigitado(const QLineEdit* e)
{
    return ui::valorDoCampo(e).toDouble();
}

// QString::number ignores the system locale, so the separator is always a point: 7.5 with 2 places
// gives "7.50".
QString comCasas(double v, int casas)
{
    return QString::number(v, 'f', casas);
}

} // namespace gerador_carnet

using namespace gerador_carnet;
using printing::LayoutGerador;

// The order matters: PageControl1 must exist before the tabs are added to it, and lerLayouts comes
// after the building steps because it fills the grid and switches buttons that montarRelatorios
// creates.
T_frmGeradorCarnet::T_frmGeradorCarnet(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmGeradorCarnet"));
    setWindowTitle(QStringLiteral("Gerador de Carnês e Etiquetas"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    montarRelatorios();
    montarCampos();
    montarEditor();
    montarPreview();
    resize(1180, 700);
    lerLayouts();
    DBGrid1->setFocus();
}

// Turns the helper's answer round: true means f failed and the error was already shown, so callers
// simply return. Results leave f through variables captured by reference.
bool T_frmGeradorCarnet::erroBanco(const std::function<void()>& f)
{
    return !ui::comErroMostrado(f);
}

// Lays the list and its buttons on the left and the layout panel on the right, in a 3 to 2 share
// of the width. Signals are connected at the end, once the widgets their handlers use on this tab
// exist.
void T_frmGeradorCarnet::montarRelatorios()
{
    auto* aba = new QWidget;
    PageControl1->addTab(aba, QStringLiteral("Relatórios"));
    auto* v = new QVBoxLayout(aba);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo, 1);

    auto* lista = new QVBoxLayout;
    topo->addLayout(lista, 3);
    DBGrid1 = new QTableView(aba);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modeloLayouts_ = new DataSetModel(this);
    modeloLayouts_->setColumns({{QStringLiteral("nomeRelatorio"), QStringLiteral("Nome")},
                                {QStringLiteral("tipoRelatorio"), QStringLiteral("Tipo")},
                                {QStringLiteral("tamanhoLargura"), QStringLiteral("Largura"), QStringLiteral("##0.00"),
                                 Qt::AlignRight | Qt::AlignVCenter},
                                {QStringLiteral("tamanhoAltura"), QStringLiteral("Altura"), QStringLiteral("##0.00"),
                                 Qt::AlignRight | Qt::AlignVCenter}});
    DBGrid1->setModel(modeloLayouts_);
    ui::setupGrid(DBGrid1, layouts_);
    lista->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    btIncluir = botaoNomeado(aba, "btIncluir", QStringLiteral("Incluir"));
    btAlterar = botaoNomeado(aba, "btAlterar", QStringLiteral("Alterar"));
    btExcluir = botaoNomeado(aba, "btExcluir", QStringLiteral("Excluir"));
    btConteudo = botaoNomeado(aba, "btConteudo", QStringLiteral("Conteúdo do relatório"));
    btSair = botaoNomeado(aba, "btSair", QStringLiteral("Sair"));
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btConteudo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btSair);
    lista->addLayout(botoes);

    pnlRelatorio = new QGroupBox(QStringLiteral("Cadastro / Alteração de Relatório"), aba);
    pnlRelatorio->setObjectName(QStringLiteral("pnlRelatorio"));
    topo->addWidget(pnlRelatorio, 2);
    auto* form = new QFormLayout(pnlRelatorio);
    txtNome = campoNomeado(pnlRelatorio, "txtNome", 20);
    ui::campoMaiusculo(txtNome);
    form->addRow(QStringLiteral("Nome para o relatório"), txtNome);
    cboTipo = new QComboBox(pnlRelatorio);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    // The order is relied on elsewhere: btIncluirClick picks index 0 for a booklet and
    // btAlterarClick index 1 for a label. Filling an empty combo already changes its index, so
    // connecting cboTipoChange before this point would run it with the measure fields not yet
    // created.
    cboTipo->addItems({printing::TipoCarne, printing::TipoEtiqueta});
    form->addRow(QStringLiteral("Tipo"), cboTipo);
    txtLargura = medida(pnlRelatorio, "txtLargura", ui::TipoNumero::Decimal);
    txtAltura = medida(pnlRelatorio, "txtAltura", ui::TipoNumero::Decimal);
    lblLargura = new QLabel(QStringLiteral("Largura em colunas"), pnlRelatorio);
    lblAltura = new QLabel(QStringLiteral("Altura em colunas"), pnlRelatorio);
    form->addRow(lblLargura, txtLargura);
    form->addRow(lblAltura, txtAltura);
    // These options belong to labels only; cboTipoChange hides the whole group for a booklet.
    gbEtiqueta = new QGroupBox(QStringLiteral("Opções Avançadas para etiquetas"), pnlRelatorio);
    gbEtiqueta->setObjectName(QStringLiteral("gbEtiqueta"));
    auto* fe = new QFormLayout(gbEtiqueta);
    txtMargemEsquerda = medida(gbEtiqueta, "txtMargemEsquerda", ui::TipoNumero::Decimal);
    txtMargemSuperior = medida(gbEtiqueta, "txtMargemSuperior", ui::TipoNumero::Decimal);
    txtMargemInferior = medida(gbEtiqueta, "txtMargemInferior", ui::TipoNumero::Decimal);
    txtLinhas = medida(gbEtiqueta, "txtLinhas", ui::TipoNumero::Inteiro);
    txtColunas = medida(gbEtiqueta, "txtColunas", ui::TipoNumero::Inteiro);
    fe->addRow(QStringLiteral("Margem Esquerda"), txtMargemEsquerda);
    fe->addRow(QStringLiteral("Margem Superior"), txtMargemSuperior);
    fe->addRow(QStringLiteral("Margem Inferior"), txtMargemInferior);
    fe->addRow(QStringLiteral("Linhas em cada etiqueta"), txtLinhas);
    fe->addRow(QStringLiteral("Colunas Etiquetas"), txtColunas);
    form->addRow(gbEtiqueta);
    auto* confirma = new QHBoxLayout;
    btOkRelatorio = botaoNomeado(pnlRelatorio, "btOkRelatorio", QStringLiteral("OK"));
    btAlterarRelatorio = botaoNomeado(pnlRelatorio, "btAlterarRelatorio", QStringLiteral("Alterar"));
    btCancelarRelatorio = botaoNomeado(pnlRelatorio, "btCancelarRelatorio", QStringLiteral("Cancelar"));
    confirma->addStretch();
    confirma->addWidget(btOkRelatorio);
    confirma->addWidget(btAlterarRelatorio);
    confirma->addWidget(btCancelarRelatorio);
    form->addRow(confirma);
    // Stays hidden until btIncluirClick or btAlterarClick opens it through painelRelatorioAberto.
    pnlRelatorio->hide();

    connect(btIncluir, &QPushButton::clicked, this, &T_frmGeradorCarnet::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmGeradorCarnet::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmGeradorCarnet::btExcluirClick);
    connect(btConteudo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btConteudoClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(cboTipo, &QComboBox::currentIndexChanged, this, &T_frmGeradorCarnet::cboTipoChange);
    connect(btOkRelatorio, &QPushButton::clicked, this, &T_frmGeradorCarnet::btOkRelatorioClick);
    connect(btAlterarRelatorio, &QPushButton::clicked, this, &T_frmGeradorCarnet::btAlterarRelatorioClick);
    connect(btCancelarRelatorio, &QPushButton::clicked, this, &T_frmGeradorCarnet::btCancelarRelatorioClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmGeradorCarnet::btConteudoClick);
}

// Reloads the list and places the cursor on the layout with the id selecionar or, when that is 0
// or not found, on the row position held before. If the query fails, the rows already on screen
// stay as they are.
void T_frmGeradorCarnet::lerLayouts(qint64 selecionar)
{
    // Must be read before the query, which replaces layouts_ and its cursor with it.
    const int anterior = layouts_.currentRow();
    if (erroBanco([this] { layouts_ = printing::listarLayouts(conexao()); }))
        return;
    modeloLayouts_->setDataSet(layouts_);
    // Keeps the position, not the layout: after deleting row 2 of five the cursor stays at 2, now
    // the following layout. Deleting the last one, row 4, leaves four rows, so 4 is out of range
    // and the cursor goes to 0.
    int linha = anterior >= 0 && anterior < layouts_.recordCount() ? anterior : 0;
    // An id of 0 skips the search altogether. An id no longer in the list leaves linha at the
    // position chosen above.
    for (int i = 0; selecionar && i < layouts_.recordCount(); ++i)
        if (layouts_.field(i, QStringLiteral("id")).asInteger() == selecionar)
            linha = i;
    layouts_.setCurrentRow(linha);
    if (!layouts_.isEmpty())
        DBGrid1->setCurrentIndex(modeloLayouts_->index(linha, 0));
    // These three act on a selected row, so an empty list disables them; btIncluir needs no row
    // and stays enabled.
    for (QPushButton* b : {btAlterar, btExcluir, btConteudo})
        b->setEnabled(!layouts_.isEmpty());
}

// Handlers call this before reading a field by row, since an empty list or a cursor outside the
// rows has nothing to read.
bool T_frmGeradorCarnet::layoutSelecionado() const
{
    return !layouts_.isEmpty() && layouts_.currentRow() >= 0 && layouts_.currentRow() < layouts_.recordCount();
}

// Opening the layout panel hides pnlCampos, which would otherwise stay beside it; closing it does
// not bring pnlCampos back.
void T_frmGeradorCarnet::painelRelatorioAberto(bool aberto)
{
    pnlRelatorio->setVisible(aberto);
    if (aberto)
        pnlCampos->hide();
}

// Adapts the panel to the chosen type: labels are measured in centimetres and have extra options,
// booklets are measured in columns. It runs from the combo's signal and is also called directly
// after the fields are filled, because it ends by rewriting width and height.
void T_frmGeradorCarnet::cboTipoChange()
{
    const bool etiqueta = cboTipo->currentText() == printing::TipoEtiqueta;
    lblLargura->setText(etiqueta ? QStringLiteral("Largura em CM") : QStringLiteral("Largura em colunas"));
    lblAltura->setText(etiqueta ? QStringLiteral("Altura em CM") : QStringLiteral("Altura em colunas"));
    gbEtiqueta->setVisible(etiqueta);
    gbEtiqueta->setEnabled(etiqueta);
    formatarMedidas();
}

// Width and height as the type shows them: whole numbers for a booklet, two decimals for a label.
void T_frmGeradorCarnet::formatarMedidas()
{
    const bool etiqueta = cboTipo->currentText() == printing::TipoEtiqueta;
    for (QLineEdit* e : {txtLargura, txtAltura}) {
        const double v = numeroDigitado(e);
        // The cast drops the decimals without rounding: 12.75 becomes "12" for a booklet. Going
        // back to label then shows "12.00", as the fraction is gone from the field. An empty field
        // becomes 0.
        e->setText(etiqueta ? comCasas(v, 2) : QString::number(qint64(v)));
    }
}

// Opens the panel with a blank booklet; nothing reaches the database until btOkRelatorioClick.
void T_frmGeradorCarnet::btIncluirClick()
{
    txtNome->clear();
    cboTipo->setCurrentIndex(0);
    for (QLineEdit* e : {txtLargura, txtAltura, txtLinhas, txtColunas})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtMargemEsquerda, txtMargemSuperior, txtMargemInferior})
        e->setText(QStringLiteral("0.000"));
    // Called outright because setCurrentIndex emits no signal when index 0 was already current,
    // and the labels and number formats must still match the type.
    cboTipoChange();
    // Only one of the two confirm buttons is visible at a time, and that is what separates an
    // inclusion from a change.
    btOkRelatorio->show();
    btAlterarRelatorio->hide();
    painelRelatorioAberto(true);
    txtNome->setFocus();
}

// Fills the panel from the row already loaded in the grid, without querying the database again.
void T_frmGeradorCarnet::btAlterarClick()
{
    if (!layoutSelecionado())
        return;
    const LayoutGerador l = printing::layoutDaLinha(layouts_, layouts_.currentRow());
    txtNome->setText(l.nomeRelatorio);
    const bool etiqueta = l.tipoRelatorio == printing::TipoEtiqueta;
    // A stored type other than TipoEtiqueta is shown as a booklet.
    cboTipo->setCurrentIndex(etiqueta ? 1 : 0);
    txtLargura->setText(comCasas(l.tamanhoLargura, 2));
    txtAltura->setText(comCasas(l.tamanhoAltura, 2));
    txtMargemEsquerda->setText(comCasas(l.margemEsquerda, 3));
    txtMargemSuperior->setText(comCasas(l.margemSuperior, 3));
    txtMargemInferior->setText(comCasas(l.margemInferior, 3));
    txtLinhas->setText(QString::number(qint64(l.etiquetaLinhas)));
    txtColunas->setText(QString::number(qint64(l.etiquetaColunas)));
    // The index change above may have run this already, but on the previous measures. Running it
    // after the fields are filled turns a booklet's "80.00" into "80" and leaves a label's two
    // decimals.
    cboTipoChange();
    btOkRelatorio->hide();
    btAlterarRelatorio->show();
    painelRelatorioAberto(true);
    txtNome->setFocus();
}

// Reads the panel into a layout, with the name trimmed, in capitals and cut to 20 characters. It
// carries no id from the grid; btAlterarRelatorioClick passes that separately.
LayoutGerador T_frmGeradorCarnet::layoutDoPainel() const
{
    LayoutGerador l;
    l.tipoRelatorio = cboTipo->currentText();
    l.nomeRelatorio = txtNome->text().trimmed().toUpper().left(20);
    const bool etiqueta = l.tipoRelatorio == printing::TipoEtiqueta;
    l.tamanhoLargura = numeroDigitado(txtLargura);
    l.tamanhoAltura = numeroDigitado(txtAltura);
    // Repeats the cut made by formatarMedidas, which runs only when the type is set: a booklet
    // width typed afterwards as 80.5 is still saved as 80.
    if (!etiqueta) {
        l.tamanhoLargura = double(qint64(l.tamanhoLargura));
        l.tamanhoAltura = double(qint64(l.tamanhoAltura));
    }
    // Read for booklets too: their group is hidden but keeps its texts, so a label changed into a
    // booklet is saved with the margins it had.
    l.margemEsquerda = numeroDigitado(txtMargemEsquerda);
    l.margemSuperior = numeroDigitado(txtMargemSuperior);
    l.margemInferior = numeroDigitado(txtMargemInferior);
    // Rows and columns are counts held in double fields, so a fraction is cut off: 3.9 is kept as
    // 3.
    l.etiquetaLinhas = double(qint64(numeroDigitado(txtLinhas)));
    l.etiquetaColunas = double(qint64(numeroDigitado(txtColunas)));
    return l;
}

// A layout needs a name: the parameters screen lists the layouts by it.
bool T_frmGeradorCarnet::nomeInformado()
{
    // A name of spaces counts as missing, in line with the trim in layoutDoPainel, which would
    // save it as empty.
    if (!txtNome->text().trimmed().isEmpty())
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Informe o nome para o relatório."), u'C', {mbOk});
    txtNome->setFocus();
    return false;
}

// Checks the name before asking, so the operator is not asked to confirm something that will be
// refused. The panel stays open whether the insert works or fails, with the typed values still in
// it.
void T_frmGeradorCarnet::btOkRelatorioClick()
{
    if (!nomeInformado())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma inclusão? ")))
        return;
    const LayoutGerador l = layoutDoPainel();
    qint64 id = 0;
    if (erroBanco([&] { id = printing::incluirLayout(conexao(), l); }))
        return;
    // The id returned by the insert puts the cursor on the new layout wherever the list's order
    // places it.
    lerLayouts(id);
    txtNome->setFocus();
}

void T_frmGeradorCarnet::btAlterarRelatorioClick()
{
    if (!layoutSelecionado() || !nomeInformado())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração? ")))
        return;
    const qint64 id = layouts_.field(layouts_.currentRow(), QStringLiteral("id")).asInteger();
    const LayoutGerador l = layoutDoPainel();
    bool alterou = false;
    if (erroBanco([&] { alterou = printing::alterarLayout(conexao(), id, l); }))
        return;
    // No error but nothing changed: the row was no longer there. The list is reloaded in both
    // cases, so the missing layout disappears from the grid and the cursor falls back to its
    // position.
    if (!alterou)
        T_frmMensagens::Mensagem(QStringLiteral("Este relatório foi excluído em outro terminal."), u'C', {mbOk});
    lerLayouts(id);
}

// Saves nothing and leaves the typed texts in the hidden fields; the next btIncluirClick or
// btAlterarClick overwrites them.
void T_frmGeradorCarnet::btCancelarRelatorioClick()
{
    painelRelatorioAberto(false);
    DBGrid1->setFocus();
}

void T_frmGeradorCarnet::btExcluirClick()
{
    if (!layoutSelecionado())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confima exclusão? ")))
        return;
    // Taken before the delete, because the comparison with editando_ below still needs it.
    const qint64 id = layouts_.field(layouts_.currentRow(), QStringLiteral("id")).asInteger();
    if (erroBanco([&] { printing::excluirLayout(conexao(), id); }))
        return;
    // When the deleted layout is the one held in editando_, its field panel is closed and the
    // state reset, so no later step works on an id that is gone. Another layout being edited is
    // left alone.
    if (editando_.id == id) {
        pnlCampos->hide();
        editando_ = {};
    }
    lerLayouts();
    DBGrid1->setFocus();
}
