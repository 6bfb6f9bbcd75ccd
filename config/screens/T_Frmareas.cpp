/*
 * Maintains the areas of the current branch: it lists them, proposes the next code for a new one,
 * and inserts, updates or deletes rows of the areas table. The new and change buttons open the
 * panel; the two save buttons pass through conferir, which checks the boxes, and gravar, which
 * runs the statement and reports failures, and then reload the list. Focus moving in and out of
 * the code and seller boxes drives the rest through eventFilter. The list in ClientDataSetArea is
 * shared state: the next code, the duplicate check and the key of updates and deletions all come
 * from it.
 */
#include "config/screens/T_Frmareas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/db/TextoDoErro.h"

// One set for the whole run of the program, created on the first call. It keeps its rows when the
// window is destroyed, so a later window starts from the same object.
DataSet& ClientDataSetArea()
{
    static DataSet lista;
    return lista;
}

namespace areascad {

Connection& conexao()
{
    return _dm4().ConnecDm4;
}

// Put before the error texts of gravar; it ends in line breaks so that the detail starts on its
// own line.
const QString LeadErro = QStringLiteral("Ligue para o Suporte e informe o erro abaixo !\r\r\n");

} // namespace areascad

T_Frmareas::T_Frmareas(QWidget* parent) : CadastroBase(ClientDataSetArea(), parent)
{
    setObjectName(QStringLiteral("T_Frmareas"));
    setWindowTitle(QStringLiteral("Áreas"));
    definirTitulo(QStringLiteral("Áreas de Ação"));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("Cód")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
                    {QStringLiteral("percentual"), QStringLiteral("% sobre preço"), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter}});
    btnNovo->setText(QStringLiteral("&Nova"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnImprimir->hide();
    Txtcodigo = new QLineEdit;
    Txtcodigo->setObjectName(QStringLiteral("Txtcodigo"));
    Txtcodigo->setMaxLength(4);
    Txtdesc = new QLineEdit;
    Txtdesc->setObjectName(QStringLiteral("Txtdesc"));
    Txtdesc->setMaxLength(20);
    ui::campoMaiusculo(Txtdesc);
    txtpercent = new QLineEdit(QStringLiteral("0.00"));
    txtpercent->setObjectName(QStringLiteral("txtpercent"));
    ui::campoNumerico(txtpercent, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txtpercent);
    cboVendedor = new QComboBox;
    cboVendedor->setObjectName(QStringLiteral("cboVendedor"));
    cboVendedor->setEditable(true);
    adicionarCampo(QStringLiteral("Código:"), Txtcodigo);
    adicionarCampo(QStringLiteral("Descrição"), Txtdesc);
    adicionarCampo(QStringLiteral("Percentual aplicado na mercadoria :"), txtpercent);
    adicionarCampo(QStringLiteral("Vendedor da área"), cboVendedor);
    btsalvar = btnConfirmaInclusao;
    btsalvar->setText(QStringLiteral("&Salvar"));
    btConfAlterar = btnConfirmaAlteracao;
    btCancelar = btnCancelar;
    // Only these two boxes have work to do when the focus changes; eventFilter tells them apart by
    // pointer.
    Txtcodigo->installEventFilter(this);
    cboVendedor->installEventFilter(this);

    connect(btnNovo, &QPushButton::clicked, this, &T_Frmareas::btnNovaClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_Frmareas::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_Frmareas::btnExcluirClick);
    connect(btsalvar, &QPushButton::clicked, this, &T_Frmareas::btsalvarClick);
    connect(btConfAlterar, &QPushButton::clicked, this, &T_Frmareas::btConfAlterarClick);
    // Cuts the links from the button to this form first, so that btCancelarClick is the only slot
    // of the form a click reaches. After the connect, this line would remove that link too.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &T_Frmareas::btCancelarClick);
}

void T_Frmareas::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_Frmareas::FormShow()
{
    recarregar();
}

void T_Frmareas::recarregar()
{
    // The order by codigo matters beyond display: TxtcodigoEnter takes the last row as the one
    // with the highest code.
    carregarLista(areascad::conexao(),
                  QStringLiteral("select * from areas where codigofilial = :filial order by codigo"),
                  {{QStringLiteral("filial"), glb_filial}});
}

// Reloads the list, so that codes saved meanwhile at other terminals count, and goes to the last
// row. The proposal is made for a new area only; in a change the code stays as it is.
void T_Frmareas::TxtcodigoEnter()
{
    recarregar();
    selecionarLinha(lista().recordCount() - 1);
    if (modo() != Modo::Novo)
        return;
    bool ok = false;
    const int ultimo = lista().isEmpty()
                           ? 0
                           : lista().field(lista().recordCount() - 1, QStringLiteral("codigo")).asString().toInt(&ok);
    // With a last code of 0007, toInt gives 7 and the box receives 8, which TxtcodigoExit then
    // completes. An empty list or a code that is not a number leaves ok false, and numbering
    // starts at 1.
    Txtcodigo->setText(QString::number(ok ? ultimo + 1 : 1));
}

// Brings the code to its stored form with CompletaZeros and a length of 4. A blank box is left
// blank, so that conferir can still refuse it.
void T_Frmareas::TxtcodigoExit()
{
    if (!Txtcodigo->text().trimmed().isEmpty())
        Txtcodigo->setText(CompletaZeros(Txtcodigo->text().trimmed(), 4));
}

// Reads the sellers of the branch afresh on each entry, so the choices follow the table. The query
// runs before the box is touched: if it fails, the old choices and the text stay.
void T_Frmareas::cboVendedorEnter()
{
    const QString atual = cboVendedor->currentText();
    DataSet vendedores;
    try {
        vendedores = areascad::conexao().select(
            QStringLiteral("select concat(codigo, '-', nome) as nome from vendedores where codigofilial = :filial "
                           "order by nome"),
            {{QStringLiteral("filial"), glb_filial}});
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    // Clearing also empties the edit line and adding items can select one, so the text saved in
    // atual is put back at the end.
    cboVendedor->clear();
    for (int i = 0; i < vendedores.recordCount(); ++i)
        cboVendedor->addItem(vendedores.field(i, QStringLiteral("nome")).asString());
    cboVendedor->setEditText(atual);
}

// The panel opens first because TxtcodigoEnter proposes a code only in Modo::Novo. The enter and
// exit steps are called by hand, since the focus goes straight to the description and the code box
// gets no focus event of its own.
void T_Frmareas::btnNovaClick()
{
    abrirPainel(Modo::Novo, QStringLiteral("Cadastro de área de ação "));
    Txtcodigo->setEnabled(true);
    TxtcodigoEnter();
    TxtcodigoExit();
    Txtdesc->setFocus();
}

void T_Frmareas::btnAlterarClick()
{
    if (lista().isEmpty() || lista().eof())
        return;
    const DataSet& l = lista();
    Txtcodigo->setText(l.field(QStringLiteral("codigo")).asString());
    // The code identifies the row and cannot be edited here; btnNovaClick enables the box again.
    Txtcodigo->setEnabled(false);
    Txtdesc->setText(l.field(QStringLiteral("descricao")).asString());
    txtpercent->setText(l.field(QStringLiteral("percentual")).asCurrency().toString(2));
    cboVendedor->setEditText(l.field(QStringLiteral("vendedor")).asString());
    abrirPainel(Modo::Alterando, QStringLiteral("Alteração de área de ação "));
    Txtdesc->setFocus();
}

// Checks in the order description, code, percentage, and stops at the first refusal with the focus
// on the box to correct. The accepted percentage comes back rounded to two decimals.
std::optional<Currency> T_Frmareas::conferir()
{
    if (Txtdesc->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha a descricão da área ! "), u'C');
        Txtdesc->setFocus();
        return std::nullopt;
    }
    if (Txtcodigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o código da área !! "), u'C');
        Txtcodigo->setFocus();
        return std::nullopt;
    }
    const auto percentual = Currency::parse(txtpercent->text().trimmed());
    if (!percentual) {
        aviso(QStringLiteral("Percentual inválido !"), u'C');
        txtpercent->setFocus();
        return std::nullopt;
    }
    return percentual->rounded(2);
}

// Returns false after showing a message, so callers can keep the panel open. With umaLinha set, a
// statement that touches no row counts as a failure, which is how an area removed elsewhere is
// noticed.
bool T_Frmareas::gravar(const QString& sql, const Params& params, bool umaLinha)
{
    try {
        // The order of the two conditions matters: exec has to stand first. With umaLinha first, a
        // false value would end the test early and the insert would never run.
        if (areascad::conexao().exec(sql, params) == 0 && umaLinha) {
            aviso(areascad::LeadErro + QStringLiteral("A área não foi encontrada: outro terminal pode tê-la alterado "
                                                      "ou excluído. Nada foi gravado."),
                  u'E');
            return false;
        }
    } catch (const DbError& e) {
        aviso(areascad::LeadErro + db::textoAoOperador(e), u'E');
        return false;
    }
    return true;
}

void T_Frmareas::btsalvarClick()
{
    // The code must be in its final form before the comparison below, or a short entry would not
    // match the same code as stored. This also covers a save that did not pass through the focus
    // handler.
    TxtcodigoExit();
    const DataSet& l = lista();
    for (int i = 0; i < l.recordCount(); ++i) {
        if (l.field(i, QStringLiteral("codigo")).asString().compare(Txtcodigo->text(), Qt::CaseInsensitive) == 0) {
            aviso(QStringLiteral("Código de área '") + Txtcodigo->text() + QStringLiteral("' já existe !"), u'E');
            return;
        }
    }
    const auto percentual = conferir();
    if (!percentual)
        return;
    // The seller box holds code, hyphen and name, and its first three characters are stored:
    // 001-ANA gives 001. The row count is not checked for an insert, hence the false at the end.
    if (!gravar(QStringLiteral("insert into areas (codigofilial, codigo, descricao, vendedor, percentual) values "
                               "(:filial, :codigo, :descricao, :vendedor, :percentual)"),
                {{QStringLiteral("filial"), glb_filial},
                 {QStringLiteral("codigo"), Txtcodigo->text()},
                 {QStringLiteral("descricao"), Txtdesc->text()},
                 {QStringLiteral("vendedor"), cboVendedor->currentText().left(3)},
                 {QStringLiteral("percentual"), QVariant::fromValue(*percentual)}},
                false))
        return;
    aviso(QStringLiteral("Área cadastrada com sucesso !"), u'I');
    recarregar();
    btCancelarClick();
}

void T_Frmareas::btConfAlterarClick()
{
    const auto percentual = conferir();
    if (!percentual)
        return;
    // The key comes from the current row, not from the box. The branch is part of the condition
    // because another branch may use the same code.
    const QString codigo = lista().isEmpty() ? QString() : lista().field(QStringLiteral("codigo")).asString();
    const bool ok = gravar(QStringLiteral("update areas set descricao = :descricao, vendedor = :vendedor, "
                                          "percentual = :percentual where codigo = :codigo and codigofilial = :filial"),
                           {{QStringLiteral("descricao"), Txtdesc->text()},
                            {QStringLiteral("vendedor"), cboVendedor->currentText().left(3)},
                            {QStringLiteral("percentual"), QVariant::fromValue(*percentual)},
                            {QStringLiteral("codigo"), codigo},
                            {QStringLiteral("filial"), glb_filial}},
                           true);
    recarregar();
    if (ok)
        btCancelarClick();
}

void T_Frmareas::btnExcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhuma área cadastrada !"), u'C');
        return;
    }
    // Copied before the question and the reload, so the statement deletes the area that the
    // question named.
    const QString codigo = lista().field(QStringLiteral("codigo")).asString();
    if (!pergunta(QStringLiteral("Deseja excluir a àrea de ação '") +
                  lista().field(QStringLiteral("descricao")).asString() + QStringLiteral("' ?")))
        return;
    executar(areascad::conexao(), QStringLiteral("delete from areas where codigo = :codigo and codigofilial = :filial"),
             {{QStringLiteral("codigo"), codigo}, {QStringLiteral("filial"), glb_filial}}, true);
    recarregar();
}

void T_Frmareas::btCancelarClick()
{
    fecharPainel();
}

// Runs the enter and exit steps only while the panel is in use, then hands the event to the base
// class in each case, so normal focus handling goes on.
bool T_Frmareas::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::Form::focoEntreCampos(event) && !verificando_ && modo() != Modo::Navegando) {
        // A handler can show a message, which moves the focus by itself; the flag keeps those
        // events from starting a second handler inside the first.
        verificando_ = true;
        const bool entrando = event->type() == QEvent::FocusIn;
        if (watched == Txtcodigo)
            entrando ? TxtcodigoEnter() : TxtcodigoExit();
        else if (watched == cboVendedor && entrando)
            cboVendedorEnter();
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
