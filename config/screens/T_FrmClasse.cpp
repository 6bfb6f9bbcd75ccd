/*
 * Maintains one branch's sales classes on top of CadastroBase, which supplies the grid, the edit
 * panel, the buttons and the running of statements. The rows sit in one shared data set that
 * recarregar refills after each write, and the change and delete handlers take the key from its
 * current row. The panel's mode steers the code box: in Novo it proposes the next number on entry,
 * and on leaving it pads the text and looks for a duplicate. Those checks are started by focus
 * events that eventFilter receives, one at a time.
 */
#include "config/screens/T_FrmClasse.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"

#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DataSet& ClientDataSetCla()
{
    // Built on the first call and then shared, so a second window works on the same rows and the
    // same current row.
    static DataSet lista;
    return lista;
}

namespace classes {

// The bracketed headings have to stay lined up with the print columns 2, 30, 40 and 55 used by
// imprimirLinha; move both together.
const QString ColunasRelatorio =
    QStringLiteral("[CLASSIFICAÇÃO            ] [CODIGO][ PERCENTUAL] [SOMA NO FECHAMENTO]");

Connection& conexao()
{
    return _dm4().ConnecDm4;
}

// One class of the list report: description, code, percentage as "%#0.00", whether it is added.
void imprimirLinha(report::TextReport& r, const DataSet& d, int i)
{
    // Read once so that the four values of a class land on the same line.
    const int linha = r.line();
    r.print(linha, 2, d.field(i, QStringLiteral("descricao")).asString());
    r.print(linha, 30, d.field(i, QStringLiteral("codigo")).asString());
    r.printValue(linha, 40, QStringLiteral("%#0.00"), d.field(i, QStringLiteral("percentual")).asCurrency());
    // Only an exact "S" prints as SIM; any other stored text prints as NÃO.
    r.print(linha, 55,
            d.field(i, QStringLiteral("somar")).asString() == QLatin1String("S") ? QStringLiteral("SIM")
                                                                                 : QStringLiteral("NÃO"));
}

} // namespace classes

T_FrmClasse::T_FrmClasse(QWidget* parent) : CadastroBase(ClientDataSetCla(), parent)
{
    setObjectName(QStringLiteral("T_FrmClasse"));
    definirTitulo(QStringLiteral("Classificação de Vendas"));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("Cód:")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("percentual"), QStringLiteral("Loja(-%)"), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("somar"), QStringLiteral("Somar")}});
    usarEscolhaFilial(QStringLiteral("Filial :"));

    TxtCodigo = new QLineEdit(QStringLiteral("0"));
    // Four characters is also the width TxtCodigoExit pads to, so the two numbers go together.
    TxtCodigo->setMaxLength(4);
    TxtDesc = new QLineEdit;
    TxtDesc->setMaxLength(20);
    TxtPerc = new QLineEdit(QStringLiteral("0.00"));
    ui::Form::makeAmountField(TxtPerc);
    cbosomar = new QComboBox;
    cbosomar->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    somenteLista(cbosomar);
    adicionarCampo(QStringLiteral("Código:"), TxtCodigo);
    adicionarCampo(QStringLiteral("Descrição:"), TxtDesc);
    adicionarCampo(QStringLiteral("Percentual (%):"), TxtPerc);
    adicionarCampo(QStringLiteral("Somar no Fec.:"), cbosomar);
    // These are the base class's panel buttons under this form's names, not new ones;
    // TxtCodigoExit compares the focus target with BitBtn5.
    BitBtn1 = btnConfirmaInclusao;
    Bitbtn2 = btnConfirmaAlteracao;
    BitBtn5 = btnCancelar;
    lblFaixa->setText(QStringLiteral("Classificação de Vendas"));
    btnAjuda = new QPushButton(QStringLiteral("Aj&uda"));
    adicionarAcao(btnAjuda);
    // Without these filters the code box would neither propose nor check a number and the
    // percentage would not be reformatted on leaving.
    TxtCodigo->installEventFilter(this);
    TxtPerc->installEventFilter(this);

    connect(btnNovo, &QPushButton::clicked, this, &T_FrmClasse::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_FrmClasse::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_FrmClasse::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &T_FrmClasse::btnImprimirClick);
    // Connections already made from this button to the form are dropped first, so that one click
    // runs btnFecharClick alone.
    disconnect(btnFechar, nullptr, this, nullptr);
    connect(btnFechar, &QPushButton::clicked, this, &T_FrmClasse::btnFecharClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmClasse::BitBtn1Click);
    connect(Bitbtn2, &QPushButton::clicked, this, &T_FrmClasse::Bitbtn2Click);

    // Created: the list is activated.
    recarregar();
}

// Runs at each show, so title, branch and rows are refreshed when a hidden window comes back.
void T_FrmClasse::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_FrmClasse::FormShow()
{
    setWindowTitle(glb_titulo);
    // Only an empty box is filled, so a branch the operator picked earlier survives hiding and
    // showing the window.
    if (cboFilial->currentText().isEmpty())
        cboFilial->setEditText(glb_filial);
    recarregar();
}

// Reads the chosen branch's classes again, falling back to glb_filial while no branch is chosen.
// The order is by description, so row positions say nothing about the codes.
void T_FrmClasse::recarregar()
{
    carregarLista(classes::conexao(),
                  QStringLiteral("select * from classe where codigofilial=:filial order by descricao "),
                  {{QStringLiteral("filial"), filialEscolhida().isEmpty() ? glb_filial : filialEscolhida()}});
}

// Code of the current row, or an empty string when the list is empty or stands past its last row.
// The const_cast is there only because lista() is not const; nothing is changed through it.
QString T_FrmClasse::codigoAtual() const
{
    const DataSet& l = const_cast<T_FrmClasse*>(this)->lista();
    if (l.isEmpty() || l.eof())
        return {};
    return l.field(QStringLiteral("codigo")).asString();
}

void T_FrmClasse::btnNovoClick()
{
    // The panel has to be opened first: TxtCodigoEnter does nothing unless the mode is Novo.
    abrirPainel(Modo::Novo, QStringLiteral("Nova Classificação"));
    TxtCodigo->setFocus();
    // The proposal does not wait for the focus event (which an inactive window does not receive).
    TxtCodigoEnter();
}

// Proposes the highest code of the chosen branch plus one. It reloads the list first, so the
// duplicate check in TxtCodigoExit compares with fresh rows. When the query fails the operator is
// told and the box keeps its text.
void T_FrmClasse::TxtCodigoEnter()
{
    if (modo() != Modo::Novo)
        return;
    recarregar();
    QVariant maior;
    try {
        maior = classes::conexao().scalar(QStringLiteral("select max(codigo) from classe where codigofilial=:filial"),
                                          {{QStringLiteral("filial"), filialEscolhida()}});
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    bool ok = false;
    // A branch without classes gives no number, toInt fails and the proposal is 1. A highest code
    // of "0007" gives 8, which becomes "0008" when the box is left.
    const int numero = maior.toString().trimmed().toInt(&ok);
    TxtCodigo->setText(QString::number(ok ? numero + 1 : 1));
}

void T_FrmClasse::TxtCodigoExit(QWidget* proximo)
{
    if (modo() == Modo::Navegando || proximo == BitBtn5)
        return;
    if (TxtCodigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Código não pode ser vazio !"), u'C');
        TxtCodigo->setFocus();
        return;
    }
    // Codes are compared as text further down, so the padding has to come first: "12" must become
    // "0012" to match a stored "0012".
    TxtCodigo->setText(CompletaZeros(TxtCodigo->text().trimmed(), 4));
    // While altering, a class may keep its own code; without this test it would be reported as its
    // own duplicate.
    if (modo() == Modo::Alterando && TxtCodigo->text() == codigoAtual())
        return;
    const DataSet& l = lista();
    for (int i = 0; i < l.recordCount(); ++i) {
        if (l.field(i, QStringLiteral("codigo")).asString() == TxtCodigo->text()) {
            aviso(QStringLiteral("Código de classificação já cadastrado !"), u'I');
            // A duplicate closes the panel instead of returning to the box, so what was typed is
            // given up.
            fecharPainel();
            return;
        }
    }
}

// Shows a valid percentage with two decimals. An invalid one is only reported here and stays in
// the box; both save handlers parse the text again and refuse it.
void T_FrmClasse::TxtPercExit()
{
    auto valor = Currency::parse(TxtPerc->text().trimmed());
    if (!valor) {
        aviso(QStringLiteral("Percentual inválido !"), u'C');
        return;
    }
    TxtPerc->setText(valor->format(u"##0.00"));
}

// Inserts the class, then keeps the panel open with cleared boxes and the next code proposed, so
// several classes can be entered in a row. If the insert fails the typed values stay for
// correction.
void T_FrmClasse::BitBtn1Click()
{
    auto percentual = Currency::parse(TxtPerc->text().trimmed());
    if (!percentual) {
        aviso(QStringLiteral("Percentual inválido !"), u'C');
        TxtPerc->setFocus();
        return;
    }
    // The first letter of the choice is what gets stored: "Sim" gives S and "Não" gives N.
    const bool ok = executar(classes::conexao(),
                             QStringLiteral("insert into classe (codigofilial,codigo,descricao,percentual,somar) "
                                            "values (:filial,:codigo,:descricao,:percentual,:somar)"),
                             {{QStringLiteral("filial"), filialEscolhida()},
                              {QStringLiteral("codigo"), TxtCodigo->text()},
                              {QStringLiteral("descricao"), TxtDesc->text()},
                              {QStringLiteral("percentual"), percentual->toSql()},
                              {QStringLiteral("somar"), cbosomar->currentText().left(1)}});
    recarregar();
    if (!ok)
        return;
    TxtDesc->clear();
    TxtPerc->setText(QStringLiteral("0.00"));
    cbosomar->setCurrentIndex(0);
    TxtCodigo->setFocus();
    TxtCodigoEnter();
}

void T_FrmClasse::btnAlterarClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhuma classificação cadastrada !"), u'E');
        return;
    }
    const DataSet& l = lista();
    abrirPainel(Modo::Alterando, QStringLiteral("Alterando Classificação"));
    TxtCodigo->setText(l.field(QStringLiteral("codigo")).asString());
    TxtDesc->setText(l.field(QStringLiteral("descricao")).asString());
    TxtPerc->setText(l.field(QStringLiteral("percentual")).asCurrency().toString(2));
    // Index 1 is "Não", following the order in which the constructor adds the items; a value that
    // does not start with N selects "Sim".
    cbosomar->setCurrentIndex(l.field(QStringLiteral("somar")).asString().startsWith(u'N') ? 1 : 0);
    TxtCodigo->setFocus();
}

void T_FrmClasse::Bitbtn2Click()
{
    auto percentual = Currency::parse(TxtPerc->text().trimmed());
    if (!percentual) {
        aviso(QStringLiteral("Percentual inválido !"), u'C');
        TxtPerc->setFocus();
        return;
    }
    const DataSet& l = lista();
    // The stored key is taken from the row, not from the boxes, because the code itself may be
    // changed: turning 0003 into 0007 sets 0007 where the code is still 0003.
    const QString codigo = l.field(QStringLiteral("codigo")).asString();
    const QString filial = l.field(QStringLiteral("codigofilial")).asString();
    const bool ok = executar(classes::conexao(),
                             QStringLiteral("update classe set codigo=:codigo, descricao=:descricao, "
                                            "percentual=:percentual, somar=:somar "
                                            "where codigo=:codigoAtual and codigofilial=:filialAtual"),
                             {{QStringLiteral("codigo"), TxtCodigo->text()},
                              {QStringLiteral("descricao"), TxtDesc->text()},
                              {QStringLiteral("percentual"), percentual->toSql()},
                              {QStringLiteral("somar"), cbosomar->currentText().left(1)},
                              {QStringLiteral("codigoAtual"), codigo},
                              {QStringLiteral("filialAtual"), filial}},
                             true);
    recarregar();
    if (ok)
        fecharPainel();
}

void T_FrmClasse::btnExcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhuma classificação cadastrada!"), u'E');
        return;
    }
    const DataSet& l = lista();
    if (!pergunta(QStringLiteral("Excluir a classificação ") + l.field(QStringLiteral("descricao")).asString() +
                  QStringLiteral(" ?")))
        return;
    // The same code may exist in several branches, so the branch has to be part of the condition.
    executar(classes::conexao(), QStringLiteral("delete from classe where codigo=:codigo and codigofilial=:filial"),
             {{QStringLiteral("codigo"), l.field(QStringLiteral("codigo")).asString()},
              {QStringLiteral("filial"), filialEscolhida()}},
             true);
    recarregar();
}

void T_FrmClasse::btnFecharClick()
{
    accept();
}

// Uses the same headings and line printer as btnImprimirClick; a change to the layout in the
// shared constants reaches both.
report::TextReport T_FrmClasse::montarRelatorio()
{
    return cadastro::montarRelatorioLista(
        QStringLiteral("Listagem de Classificação"),
        cadastro::quadroListaFilial(QStringLiteral("Listagem de  Classificações de venda"), classes::ColunasRelatorio,
                                    cboFilial->currentText()),
        lista(), classes::imprimirLinha);
}

void T_FrmClasse::btnImprimirClick()
{
    imprimirLista(QStringLiteral("Listagem de Classificação"), QStringLiteral("Listagem de  Classificações de venda"),
                  classes::ColunasRelatorio, classes::imprimirLinha);
}

bool T_FrmClasse::eventFilter(QObject* watched, QEvent* event)
{
    // Focus moving inside the window only: a message box or another window taking the focus is not
    // the operator leaving the box (and would check it again while its own message is shown).
    if (ui::Form::focoEntreCampos(event) && !verificando_) {
        // The handlers open messages and move the focus themselves, which would bring further
        // focus events back here; while the flag is set those are not checked.
        verificando_ = true;
        if (watched == TxtCodigo && event->type() == QEvent::FocusIn)
            TxtCodigoEnter();
        else if (watched == TxtCodigo && event->type() == QEvent::FocusOut)
            TxtCodigoExit(QApplication::focusWidget());
        else if (watched == TxtPerc && event->type() == QEvent::FocusOut && modo() != Modo::Navegando)
            TxtPercExit();
        verificando_ = false;
    }
    // The event is passed on in either case, so the box still gets its normal focus handling.
    return CadastroBase::eventFilter(watched, event);
}
