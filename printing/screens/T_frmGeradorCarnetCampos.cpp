// The designer's fields panel and field editor.
#include "printing/screens/T_frmGeradorCarnet.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/screens/EtiquetasGerador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace gerador_carnet {
// Every statement of this panel takes this connection, and each such call runs inside erroBanco,
// which returns true on failure so that the handler can stop before it touches the screen.
Connection& conexao();
double numeroDigitado(const QLineEdit* e);
QString comCasas(double v, int casas);
} // namespace gerador_carnet

namespace {

using namespace gerador_carnet;
using printing::CampoGerador;

// The typed text is the value here and the items are only suggestions, so the text need not match
// an item. The length limit sits on the line edit, which exists only once the box is editable.
QComboBox* lista(QWidget* dono, const char* nome, int tamanho)
{
    auto* c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // Without this, pressing Enter on a typed text would add it to the items.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // what is typed stays as typed: a column name is never completed into another
    c->lineEdit()->setMaxLength(tamanho);
    return c;
}

// Fills a list with its items, keeping what the operator typed.
void encher(QComboBox* c, const QStringList& itens)
{
    // Taken before clear(), which also wipes the edit text of an editable box.
    const QString texto = c->currentText();
    // The refill passes through several intermediate texts and indexes; with signals blocked, no
    // listener sees them.
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    // Adding items to an empty box selects the first one. Dropping that selection and restoring
    // the text afterwards keeps the first item from replacing what was typed, even when the typed
    // text is not among the items.
    c->setCurrentIndex(-1);
    c->setEditText(texto);
    c->blockSignals(false);
}

// Used only for the tip in preencherFontes; any family other than Courier and Times is named
// Helvetica.
QString nomeDaFamilia(report::FontFamily f)
{
    switch (f) {
    case report::FontFamily::Courier:
        return QStringLiteral("Courier");
    case report::FontFamily::Times:
        return QStringLiteral("Times");
    default:
        return QStringLiteral("Helvetica");
    }
}

} // namespace

// Needs the first tab to exist already with a QVBoxLayout, since the result of the cast is used
// unchecked. The panel starts hidden and is opened by btConteudoClick; its horizontal layout
// leaves room at the right for the editor that montarEditor adds.
void T_frmGeradorCarnet::montarCampos()
{
    auto* aba = PageControl1->widget(0);
    pnlCampos = new QGroupBox(aba);
    pnlCampos->setObjectName(QStringLiteral("pnlCampos"));
    qobject_cast<QVBoxLayout*>(aba->layout())->addWidget(pnlCampos, 1);
    auto* h = new QHBoxLayout(pnlCampos);
    auto* esquerda = new QVBoxLayout;
    h->addLayout(esquerda, 3);
    DBGrid2 = new QTableView(pnlCampos);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    modeloCampos_ = new DataSetModel(this);
    modeloCampos_->setColumns({{QStringLiteral("linha"), QStringLiteral("Lin."), QStringLiteral("##0.00"),
                                Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("coluna"), QStringLiteral("Col."), QStringLiteral("##0.00"),
                                Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("tabela"), QStringLiteral("Tabela")},
                               {QStringLiteral("campo"), QStringLiteral("Campo")},
                               {QStringLiteral("campo2"), QStringLiteral("Campo 2")},
                               {QStringLiteral("campo3"), QStringLiteral("Campo 3")}});
    DBGrid2->setModel(modeloCampos_);
    ui::setupGrid(DBGrid2, campos_);
    esquerda->addWidget(DBGrid2, 1);
    auto* botoes = new QHBoxLayout;
    btIncluirCampo = botaoNomeado(pnlCampos, "btIncluirCampo", QStringLiteral("Incluir"));
    btAlterarCampo = botaoNomeado(pnlCampos, "btAlterarCampo", QStringLiteral("Alterar"));
    btExcluirCampo = botaoNomeado(pnlCampos, "btExcluirCampo", QStringLiteral("Excluir"));
    btSairCampos = botaoNomeado(pnlCampos, "btSairCampos", QStringLiteral("Sair"));
    for (QPushButton* b : {btIncluirCampo, btAlterarCampo, btExcluirCampo})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btSairCampos);
    esquerda->addLayout(botoes);
    pnlCampos->hide();

    connect(btIncluirCampo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btIncluirCampoClick);
    connect(btAlterarCampo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btAlterarCampoClick);
    connect(btExcluirCampo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btExcluirCampoClick);
    connect(btSairCampos, &QPushButton::clicked, this, &T_frmGeradorCarnet::btSairCamposClick);
    // A double click takes the same path as the button, including its check for an empty list.
    connect(DBGrid2, &QTableView::doubleClicked, this, &T_frmGeradorCarnet::btAlterarCampoClick);
}

// Must run after montarCampos, because the editor is a child of pnlCampos and goes into its
// QHBoxLayout. Being a child, it also disappears whenever the fields panel is hidden.
void T_frmGeradorCarnet::montarEditor()
{
    pnlEditor = new QGroupBox(QStringLiteral("Campo"), pnlCampos);
    pnlEditor->setObjectName(QStringLiteral("pnlEditor"));
    qobject_cast<QHBoxLayout*>(pnlCampos->layout())->addWidget(pnlEditor, 4);
    auto* g = new QGridLayout(pnlEditor);
    txtLinha = campoNomeado(pnlEditor, "txtLinha", 10);
    txtColuna = campoNomeado(pnlEditor, "txtColuna", 10);
    for (QLineEdit* e : {txtLinha, txtColuna}) {
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
        e->setAlignment(Qt::AlignRight);
    }
    g->addWidget(new QLabel(QStringLiteral("Linha"), pnlEditor), 0, 0);
    g->addWidget(txtLinha, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Coluna"), pnlEditor), 0, 2);
    g->addWidget(txtColuna, 0, 3);
    cboTabela = lista(pnlEditor, "cboTabela", 30);
    cboCampo = lista(pnlEditor, "cboCampo", 50);
    cboMascara = lista(pnlEditor, "cboMascara", 20);
    g->addWidget(new QLabel(QStringLiteral("Tabela"), pnlEditor), 1, 0);
    g->addWidget(cboTabela, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Campo / Texto"), pnlEditor), 1, 2);
    g->addWidget(cboCampo, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Máscara"), pnlEditor), 2, 0);
    g->addWidget(cboMascara, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), pnlEditor), 2, 2);
    txtTipoCampo = campoNomeado(pnlEditor, "txtTipoCampo", 20);
    txtTipoCampo->setReadOnly(true);
    txtTipoCampo->setFocusPolicy(Qt::NoFocus);
    g->addWidget(txtTipoCampo, 2, 3);
    // Next free grid row, shared by reference with the lambda below. Rows 0 to 2 are taken above,
    // the two concatenated parts use 3 and 4, then the font goes to 5, "Entrada" to 6 and the
    // buttons to 7.
    int linha = 3;
    // Builds one further part of the field and stores its three lists in the members passed by
    // reference. The suffix completes the object names, so "2" gives cboTabela2, cboCampo2 and
    // cboMascara2.
    auto concatenado = [&](QComboBox*& tabela, QComboBox*& campo, QComboBox*& mascara, const char* sufixo) {
        auto* gb = new QGroupBox(QStringLiteral("Concatenado"), pnlEditor);
        auto* l = new QHBoxLayout(gb);
        tabela = lista(gb, (QByteArray("cboTabela") + sufixo).constData(), 30);
        campo = lista(gb, (QByteArray("cboCampo") + sufixo).constData(), 50);
        mascara = lista(gb, (QByteArray("cboMascara") + sufixo).constData(), 20);
        l->addWidget(tabela, 2);
        l->addWidget(campo, 3);
        l->addWidget(mascara, 2);
        g->addWidget(gb, linha++, 0, 1, 4);
    };
    concatenado(cboTabela2, cboCampo2, cboMascara2, "2");
    concatenado(cboTabela3, cboCampo3, cboMascara3, "3");
    cboFonte = lista(pnlEditor, "cboFonte", 40);
    cboTamanho = lista(pnlEditor, "cboTamanho", 3);
    for (int t = 8; t <= 72; ++t)
        cboTamanho->addItem(QString::number(t));
    g->addWidget(new QLabel(QStringLiteral("Fonte"), pnlEditor), linha, 0);
    g->addWidget(cboFonte, linha, 1);
    lblTamanho = new QLabel(QStringLiteral("Tamanho"), pnlEditor);
    g->addWidget(lblTamanho, linha, 2);
    g->addWidget(cboTamanho, linha++, 3);
    chkEntrada = new QCheckBox(QStringLiteral("Entrada"), pnlEditor);
    chkEntrada->setObjectName(QStringLiteral("chkEntrada"));
    g->addWidget(chkEntrada, linha++, 0, 1, 2);
    auto* confirma = new QHBoxLayout;
    btOkCampo = botaoNomeado(pnlEditor, "btOkCampo", QStringLiteral("OK"));
    btAlterarCampoConfirma = botaoNomeado(pnlEditor, "btAlterarCampoConfirma", QStringLiteral("Alterar"));
    btCancelarCampo = botaoNomeado(pnlEditor, "btCancelarCampo", QStringLiteral("Cancelar"));
    confirma->addStretch();
    confirma->addWidget(btOkCampo);
    confirma->addWidget(btAlterarCampoConfirma);
    confirma->addWidget(btCancelarCampo);
    g->addLayout(confirma, linha, 0, 1, 4);
    pnlEditor->hide();

    // The order Tab and Enter follow through the editor.
    QWidget* ordem[] = {txtLinha,   txtColuna,   cboTabela,   cboCampo,   cboMascara, cboTabela2, cboCampo2,
                        cboMascara2, cboTabela3, cboCampo3, cboMascara3, cboFonte,   cboTamanho, chkEntrada,
                        btOkCampo};
    // Links neighbours in pairs, 14 links for the 15 widgets; the bound i + 1 keeps ordem[i + 1]
    // inside the array. All the widgets must have been created by this point.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    // Pairs each table list with its field list, because the columns offered in the second depend
    // on the table typed in the first.
    const std::pair<QComboBox*, QComboBox*> partes[] = {
        {cboTabela, cboCampo}, {cboTabela2, cboCampo2}, {cboTabela3, cboCampo3}};
    for (const auto& [tabela, campo] : partes) {
        // The init captures copy the pointers. The array ends with this method while the handlers
        // run later, so a capture by reference would dangle.
        new ui::EntradaNoCampo(tabela, [this, t = tabela] { tabelaEnter(t); });
        new ui::EntradaNoCampo(campo, [this, t = tabela, c = campo] { campoEnter(t, c); });
    }
    for (QComboBox* m : {cboMascara, cboMascara2, cboMascara3})
        new ui::EntradaNoCampo(m, [this, m] { mascaraEnter(m); });
    // Only the first part has an exit handler, as txtTipoCampo shows the type of that part alone.
    new ui::SaidaDoCampo(cboCampo, [this] { campoExit(); });
    new ui::SaidaDoCampo(cboTamanho, [this] { tamanhoExit(); });
    // clicked, unlike toggled, is not emitted by setChecked, so limparEditor and
    // btAlterarCampoClick can set the box without chkEntradaClick overwriting the table and field.
    connect(chkEntrada, &QCheckBox::clicked, this, &T_frmGeradorCarnet::chkEntradaClick);
    connect(btOkCampo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btOkCampoClick);
    connect(btAlterarCampoConfirma, &QPushButton::clicked, this, &T_frmGeradorCarnet::btAlterarCampoConfirmaClick);
    connect(btCancelarCampo, &QPushButton::clicked, this, &T_frmGeradorCarnet::btCancelarCampoClick);
}

void T_frmGeradorCarnet::btConteudoClick()
{
    if (!layoutSelecionado())
        return;
    // From here on the fields panel works on this copy: reading, inserting and updating use
    // editando_.id, not the current row of the layouts grid. Its tipoRelatorio also decides how
    // the editor shows and rounds values.
    editando_ = printing::layoutDaLinha(layouts_, layouts_.currentRow());
    pnlRelatorio->hide();
    pnlCampos->setTitle(QStringLiteral("Conteúdo do relatório ") + editando_.nomeRelatorio);
    // Leaving the panel hides the editor only through its parent, so without this an editor left
    // open would reappear with the previous field in it.
    pnlEditor->hide();
    pnlCampos->show();
    lerCampos();
    DBGrid2->setFocus();
}

// Rereads the fields of editando_ and places the cursor on the field whose inc is selecionar; 0
// means no particular field. On a failed read it returns early, leaving the grid and buttons as
// they were.
void T_frmGeradorCarnet::lerCampos(qint64 selecionar)
{
    const int anterior = campos_.currentRow();
    if (erroBanco([this] { campos_ = printing::listarCampos(conexao(), editando_.id); }))
        return;
    modeloCampos_->setDataSet(campos_);
    // Without a field to find, the cursor stays at the same position if that still exists. With
    // five rows, deleting row 2 (counted from 0) leaves the cursor on the row that followed it;
    // deleting row 4 leaves only 0 to 3, so it goes back to 0.
    int linha = anterior >= 0 && anterior < campos_.recordCount() ? anterior : 0;
    // When the inc is not in the new list, for instance because the field was deleted at another
    // terminal, linha keeps the position chosen above.
    for (int i = 0; selecionar && i < campos_.recordCount(); ++i)
        if (campos_.field(i, QStringLiteral("inc")).asInteger() == selecionar)
            linha = i;
    campos_.setCurrentRow(linha);
    if (!campos_.isEmpty())
        DBGrid2->setCurrentIndex(modeloCampos_->index(linha, 0));
    btAlterarCampo->setEnabled(!campos_.isEmpty());
    btExcluirCampo->setEnabled(!campos_.isEmpty());
}

void T_frmGeradorCarnet::btSairCamposClick()
{
    pnlCampos->hide();
    DBGrid1->setFocus();
}

// Brings the editor to the state of a new field. It must run before values are loaded, since it
// empties the lists and resets campoEditado_ to 0. The items removed here come back when the
// operator enters each list.
void T_frmGeradorCarnet::limparEditor()
{
    txtLinha->setText(QStringLiteral("0"));
    txtColuna->setText(QStringLiteral("0"));
    for (QComboBox* c : {cboTabela, cboCampo, cboMascara, cboTabela2, cboCampo2, cboMascara2, cboTabela3, cboCampo3,
                         cboMascara3}) {
        c->clear();
        c->setEditText(QString());
    }
    txtTipoCampo->clear();
    chkEntrada->setChecked(false);
    cboTamanho->setEditText(QStringLiteral("8"));
    cboFonte->setCurrentIndex(-1);
    // For a label layout the font box is not editable and has no line edit, so there is no text to
    // clear.
    if (cboFonte->isEditable())
        cboFonte->setEditText(QString());
    campoEditado_ = 0;
}

// Booklet fields take the eleven font codes (or a typed one); label fields an installed family, each
// shown in its own typeface, with the PDF font that prints it in the tip.
void T_frmGeradorCarnet::preencherFontes()
{
    // Read before the list is cleared: the text in the box is how the callers hand over the font
    // to keep. Empty means no font chosen yet.
    const QString atual = cboFonte->currentText();
    cboFonte->clear();
    if (editando_.tipoRelatorio != printing::TipoEtiqueta) {
        cboFonte->setEditable(true);
        // Repeated on each call because switching a box back to editable creates a new line edit,
        // with the default completer and no length limit of its own.
        cboFonte->lineEdit()->setMaxLength(40);
        cboFonte->setCompleter(nullptr);
        cboFonte->addItems(printing::codigosFonteCarne());
        cboFonte->setCurrentIndex(-1);
        cboFonte->setEditText(atual);
        return;
    }
    cboFonte->setEditable(false);
    QStringList familias = QFontDatabase::families();
    // A stored family that is not installed on this machine is put at the head of the list.
    // Otherwise findText would miss it, the first family would be selected, and confirming the
    // field would change its font.
    if (!atual.isEmpty() && !familias.contains(atual))
        familias.prepend(atual);
    for (const QString& f : familias) {
        cboFonte->addItem(f);
        const int i = cboFonte->count() - 1;
        cboFonte->setItemData(i, QFont(f), Qt::FontRole);
        cboFonte->setItemData(i, QStringLiteral("Impressa como ") + nomeDaFamilia(printing::familiaDaFonte(f)),
                              Qt::ToolTipRole);
    }
    const int i = cboFonte->findText(atual);
    // With no font chosen, as for a new label field, the first family becomes the selection.
    cboFonte->setCurrentIndex(i >= 0 ? i : 0);
}

// Expects the boxes to be filled already, as preencherFontes picks up the font from its box. Just
// one of the two confirm buttons is shown, and this decides whether the editor inserts or updates.
void T_frmGeradorCarnet::abrirEditor(bool novo)
{
    const bool etiqueta = editando_.tipoRelatorio == printing::TipoEtiqueta;
    // The stub text concerns booklets only and the size labels only, so each is hidden for the
    // other type. campoDoEditor still reads the hidden size box, which holds 8 for a new booklet
    // field.
    chkEntrada->setVisible(!etiqueta);
    lblTamanho->setVisible(etiqueta);
    cboTamanho->setVisible(etiqueta);
    btOkCampo->setVisible(novo);
    btAlterarCampoConfirma->setVisible(!novo);
    pnlEditor->show();
    preencherFontes();
    txtLinha->setFocus();
    txtLinha->selectAll();
}

void T_frmGeradorCarnet::btIncluirCampoClick()
{
    limparEditor();
    abrirEditor(true);
}

// Loads the current row into the editor. The cleaning comes first, then the values, then
// abrirEditor, which turns the font text into a selection.
void T_frmGeradorCarnet::btAlterarCampoClick()
{
    if (campos_.isEmpty() || campos_.currentRow() < 0 || campos_.currentRow() >= campos_.recordCount())
        return;
    limparEditor();
    const CampoGerador f = printing::campoDaLinha(campos_, campos_.currentRow());
    // Set after limparEditor, which zeroes it. The update later goes to this inc, so moving the
    // grid's cursor while the editor is open does not redirect it.
    campoEditado_ = f.inc;
    const bool etiqueta = editando_.tipoRelatorio == printing::TipoEtiqueta;
    // Booklet positions are whole character cells and lose their fraction, so 12 is shown as "12";
    // label positions are shown with two decimals.
    txtLinha->setText(etiqueta ? comCasas(f.linha, 2) : QString::number(qint64(f.linha)));
    txtColuna->setText(etiqueta ? comCasas(f.coluna, 2) : QString::number(qint64(f.coluna)));
    cboTabela->setEditText(f.tabela);
    cboCampo->setEditText(f.campo);
    cboMascara->setEditText(f.mascara);
    cboTabela2->setEditText(f.tabela2);
    cboCampo2->setEditText(f.campo2);
    cboMascara2->setEditText(f.mascara2);
    cboTabela3->setEditText(f.tabela3);
    cboCampo3->setEditText(f.campo3);
    cboMascara3->setEditText(f.mascara3);
    txtTipoCampo->setText(f.tipocampo);
    chkEntrada->setChecked(f.tabela.trimmed().toUpper() == QLatin1String("TEXTO") &&
                           f.campo == QLatin1String("ENTRADA"));
    cboTamanho->setEditText(printing::tamanhoFonteValido(QString::number(f.fonteTamanho)));
    // The font list keeps the field's font as its selection.
    cboFonte->clear();
    // The box may still be non-editable from a label layout, and setEditText works only on an
    // editable one.
    cboFonte->setEditable(true);
    cboFonte->setEditText(f.fonte);
    abrirEditor(false);
    campoEditado_ = f.inc;
}

void T_frmGeradorCarnet::tabelaEnter(QComboBox* tabela)
{
    encher(tabela, printing::fontesDoTipo(editando_.tipoRelatorio));
}

// Offers the columns of the table typed in the same part, compared trimmed and in upper case, so "
// texto " counts as TEXTO. A fixed text has no columns and gets an empty list. If the read fails,
// the old items and the typed text stay.
void T_frmGeradorCarnet::campoEnter(QComboBox* tabela, QComboBox* campo)
{
    const QString fonte = tabela->currentText().trimmed().toUpper();
    if (fonte == QLatin1String("TEXTO")) {
        encher(campo, {});
        return;
    }
    std::vector<printing::ColunaFonte> colunas;
    if (erroBanco([&] { colunas = printing::colunasDaFonte(conexao(), fonte, glb_tabelaProdutos); }))
        return;
    QStringList nomes;
    for (const printing::ColunaFonte& c : colunas)
        nomes << c.nome;
    encher(campo, nomes);
}

// Looks the typed column up again rather than relying on the list, since the name may have been
// typed without choosing an item. The type shown here is what campoDoEditor stores in tipocampo.
void T_frmGeradorCarnet::campoExit()
{
    const QString fonte = cboTabela->currentText().trimmed().toUpper();
    if (fonte == QLatin1String("TEXTO"))
        return;
    std::vector<printing::ColunaFonte> colunas;
    if (erroBanco([&] { colunas = printing::colunasDaFonte(conexao(), fonte, glb_tabelaProdutos); }))
        return;
    txtTipoCampo->setText(printing::tipoDoCampo(colunas, cboCampo->currentText()));
}

void T_frmGeradorCarnet::mascaraEnter(QComboBox* mascara)
{
    encher(mascara, printing::mascarasGerador());
}

// Ticking the box writes the TEXTO / ENTRADA pair that btAlterarCampoClick recognises when the
// field is reopened. Unticking leaves the table and field as they are. The type is cleared because
// a fixed text has no column.
void T_frmGeradorCarnet::chkEntradaClick()
{
    if (!chkEntrada->isChecked())
        return;
    cboTabela->setEditText(QStringLiteral("TEXTO"));
    cboCampo->setEditText(QStringLiteral("ENTRADA"));
    txtTipoCampo->clear();
}

void T_frmGeradorCarnet::tamanhoExit()
{
    cboTamanho->setEditText(printing::tamanhoFonteValido(cboTamanho->currentText()));
}

CampoGerador T_frmGeradorCarnet::campoDoEditor() const
{
    CampoGerador f;
    f.inc = campoEditado_;
    const bool etiqueta = editando_.tipoRelatorio == printing::TipoEtiqueta;
    f.linha = numeroDigitado(txtLinha);
    f.coluna = numeroDigitado(txtColuna);
    if (!etiqueta) {
        f.linha = double(qint64(f.linha));
        f.coluna = double(qint64(f.coluna));
    }
    f.tabela = cboTabela->currentText().trimmed().toUpper();
    // The field parts are not trimmed, unlike tables and masks, so leading and trailing spaces
    // typed in a fixed text are kept.
    f.campo = cboCampo->currentText();
    f.mascara = cboMascara->currentText().trimmed();
    f.tabela2 = cboTabela2->currentText().trimmed().toUpper();
    f.campo2 = cboCampo2->currentText();
    f.mascara2 = cboMascara2->currentText().trimmed();
    f.tabela3 = cboTabela3->currentText().trimmed().toUpper();
    f.campo3 = cboCampo3->currentText();
    f.mascara3 = cboMascara3->currentText().trimmed();
    f.tipocampo = txtTipoCampo->text();
    f.fonte = cboFonte->currentText().trimmed();
    f.fonteTamanho = printing::tamanhoFonteValido(cboTamanho->currentText()).toInt();
    return f;
}

void T_frmGeradorCarnet::btOkCampoClick()
{
    // Also applied here, so the size shown is corrected before the question even if focus never
    // left the size list.
    tamanhoExit();
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma inclusão? ")))
        return;
    const CampoGerador f = campoDoEditor();
    qint64 inc = 0;
    if (erroBanco([&] { inc = printing::incluirCampo(conexao(), editando_.id, f); }))
        return;
    // Moves the grid to the new field through the inc returned by the insert. The editor then
    // stays open and emptied for the next field; after a refusal or a failure, what was typed
    // remains.
    lerCampos(inc);
    limparEditor();
    preencherFontes();
    txtLinha->setFocus();
    txtLinha->selectAll();
}

void T_frmGeradorCarnet::btAlterarCampoConfirmaClick()
{
    tamanhoExit();
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma alteração? ")))
        return;
    const CampoGerador f = campoDoEditor();
    bool alterou = false;
    if (erroBanco([&] { alterou = printing::alterarCampo(conexao(), editando_.id, f); }))
        return;
    // No row was changed, so the operator is told; the list is reread in either case, which
    // removes the deleted field from the grid.
    if (!alterou)
        T_frmMensagens::Mensagem(QStringLiteral("Este campo foi excluído em outro terminal."), u'C', {mbOk});
    lerCampos(f.inc);
    pnlEditor->hide();
    DBGrid2->setFocus();
}

void T_frmGeradorCarnet::btCancelarCampoClick()
{
    pnlEditor->hide();
    DBGrid2->setFocus();
}

void T_frmGeradorCarnet::btExcluirCampoClick()
{
    if (campos_.isEmpty() || campos_.currentRow() < 0 || campos_.currentRow() >= campos_.recordCount())
        return;
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confima exclusão do campo? ")))
        return;
    // The field is identified by its inc, read from the current row before the list is replaced.
    const qint64 inc = campos_.field(campos_.currentRow(), QStringLiteral("inc")).asInteger();
    if (erroBanco([&] { printing::excluirCampo(conexao(), inc); }))
        return;
    lerCampos();
    DBGrid2->setFocus();
}
