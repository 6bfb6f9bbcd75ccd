// The customer list's tab "Filtragem" and "SPC / Cobrança": the five filter types with their common
// criteria and the one-run extra condition, the restriction filter and the SPC marking, the marks, and
// the relationship filter's button.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/ReferenciasLocais.h"
#include "core/access/Access.h"
#include "customers/TiposCliente.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmCrmcli.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/SaidaDoCampo.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>

using namespace clientes;

namespace {

// The date is not set here, so a field starts at Qt's default, 1 January 2000, until a user or
// other code assigns one. filtroDaTela reads whatever date the field holds.
QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// QSpinBox clamps typed and assigned values to its range, so filtroDaTela cannot read a negative
// count, nor one above maximo, from these fields.
QSpinBox* campoNumero(QWidget* pai, const char* nome, int maximo)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(0, maximo);
    s->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    return s;
}

} // namespace

// Lays the tab out as a grid: column 0 holds the type group with the buttons under it, columns 1
// to 6 the dates, check boxes and criteria. The signals are connected last, so the starting values
// set on the way do not run the handlers. cboFilial must already exist, because it is moved into
// the tab here, not created.
QWidget* T_FrmClientes::criarAbaFiltragem()
{
    auto* aba = new QWidget(MenuCli);
    auto* l = new QGridLayout(aba);
    l->setContentsMargins(4, 2, 4, 2);
    l->setVerticalSpacing(2);

    auto* grupoTipo = new QGroupBox(QStringLiteral("Tipo"), aba);
    auto* lt = new QGridLayout(grupoTipo);
    lt->setContentsMargins(4, 2, 4, 2);
    rdTipo = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Todos"), QStringLiteral("Aniversariantes"), QStringLiteral("Novos"),
                               QStringLiteral("Inadimplentes"), QStringLiteral("Alterados")};
    // The button id is the position in this list, and rdTipoClick and filtroDaTela use it to index
    // their own tables. The three lists must therefore keep the same order: id 3 is
    // "Inadimplentes" here, "inadimplentes" in TipoFiltro and T::Inadimplentes in the filter. In
    // the two-column grid it lands in row 3 / 2 = 1, column 3 % 2 = 1. No button is checked here,
    // so checkedId() is -1 until one is chosen.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes[i], grupoTipo);
        r->setObjectName(QStringLiteral("rdTipo%1").arg(i));
        r->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        rdTipo->addButton(r, i);
        lt->addWidget(r, i / 2, i % 2);
        tipos << r;
    }
    l->addWidget(grupoTipo, 0, 0, 3, 1);

    lblInicio = new QLabel(QStringLiteral("Inicio:"), aba);
    lblFim = new QLabel(QStringLiteral("Fim:"), aba);
    dataI = campoData(aba, "dataI");
    dataF = campoData(aba, "dataF");
    lblDias = new QLabel(QStringLiteral("Dias"), aba);
    txtDias = campoNumero(aba, "txtDias", 99999);
    txtcarta = campoNumero(aba, "txtcarta", 999);
    txtcarta->setToolTip(QStringLiteral("Carta de cobrança <"));
    txtultcarta = campoNumero(aba, "txtultcarta", 999);
    txtultcarta->setToolTip(QStringLiteral("Dias do envio da última carta de cobrança"));
    auto* linhaDatas = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblInicio, dataI, lblFim, dataF, lblDias, txtDias, txtcarta,
                                                      txtultcarta})
        linhaDatas->addWidget(w);
    linhaDatas->addStretch();
    l->addLayout(linhaDatas, 0, 1, 1, 6);
    // The whole row starts hidden, since no type is chosen yet; rdTipoClick then shows the fields
    // that belong to the chosen type.
    for (QWidget* w : std::initializer_list<QWidget*>{lblInicio, dataI, lblFim, dataF, lblDias, txtDias, txtcarta,
                                                      txtultcarta})
        w->setVisible(false);

    chkinadimplente = new QCheckBox(QStringLiteral("Pela compra"), aba);
    chkinadimplente->setObjectName(QStringLiteral("chkinadimplente"));
    chkpre = new QCheckBox(QStringLiteral("Pré"), aba);
    chkpre->setObjectName(QStringLiteral("chkpre"));
    chkpre->setToolTip(
        QStringLiteral("Não cobrar clientes com parcelamento\npré datado.\nCampo não cobrar até em clientes !"));
    chkpre->setChecked(true);
    ChkConjuge = new QCheckBox(QStringLiteral("Cônjuge"), aba);
    ChkConjuge->setObjectName(QStringLiteral("ChkConjuge"));
    chkMarca = new QCheckBox(QStringLiteral("Marcados"), aba);
    chkMarca->setObjectName(QStringLiteral("chkMarca"));
    auto* linhaChk = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkinadimplente, chkpre, ChkConjuge, chkMarca})
        linhaChk->addWidget(w);
    auto* grupoOrdem = new QGroupBox(QStringLiteral("Ordernar por:"), aba);
    auto* lo = new QHBoxLayout(grupoOrdem);
    lo->setContentsMargins(4, 0, 4, 0);
    rgordem = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("Nome") : QStringLiteral("Endereço"), grupoOrdem);
        r->setObjectName(i == 0 ? QStringLiteral("rgordemNome") : QStringLiteral("rgordemEndereco"));
        rgordem->addButton(r, i);
        lo->addWidget(r);
    }
    // Id 0 orders by name and id 1 by address. Code that reads the group tests for 1 and treats
    // anything else as name.
    rgordem->button(0)->setChecked(true);
    linhaChk->addWidget(grupoOrdem);
    linhaChk->addStretch();
    l->addLayout(linhaChk, 1, 1, 1, 6);

    // The criteria.
    cboFilial->setParent(aba);
    // With free typing off, the text is one of the loaded entries, whose first five characters
    // filtroDaTela takes as the branch code.
    cboFilial->setEditable(false);
    cboSit = new QComboBox(aba);
    cboSit->setObjectName(QStringLiteral("cboSit"));
    cboSit->addItem(QStringLiteral("Todas"));
    TxtEstado = new QComboBox(aba);
    TxtEstado->setObjectName(QStringLiteral("TxtEstado"));
    TxtEstado->addItems(referencias::estados());
    // The match is on the start of the entry, so text may follow the two letters. findText gives
    // -1 when no entry matches, and max turns that into 0, the first state.
    TxtEstado->setCurrentIndex(std::max(0, TxtEstado->findText(QStringLiteral("PE"), Qt::MatchStartsWith)));
    txtCidade = new QComboBox(aba);
    txtCidade->setObjectName(QStringLiteral("txtCidade"));
    txtCidade->setEditable(true);
    txtbairro = new QLineEdit(aba);
    txtbairro->setObjectName(QStringLiteral("txtbairro"));
    cbotipo = new QComboBox(aba);
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    cbotipo->setEditable(true);
    // The list is still empty at this point, so the default is set as edit text, which needs the
    // combo to be editable first.
    cbotipo->setEditText(QStringLiteral("Todos"));
    txtSalario = new QLineEdit(QStringLiteral("0"), aba);
    txtSalario->setObjectName(QStringLiteral("txtSalario"));
    // lineEdit() is null on a combo that is not editable, so txtCidade must have been made
    // editable before this loop.
    for (QLineEdit* e : {txtbairro, txtCidade->lineEdit()})
        ui::campoMaiusculo(e);
    // A criterion takes two grid columns, shifted by one because column 0 belongs to the type
    // group and the buttons. With coluna 2 the label goes to column 5 and the field to column 6,
    // which is why the rows above span six columns from column 1.
    auto criterio = [&](const QString& rotulo, QWidget* w, int linha, int coluna) {
        l->addWidget(new QLabel(rotulo, aba), linha, coluna * 2 + 1);
        l->addWidget(w, linha, coluna * 2 + 2);
    };
    criterio(QStringLiteral("Filial:"), cboFilial, 2, 0);
    criterio(QStringLiteral("Situação:"), cboSit, 2, 1);
    criterio(QStringLiteral("UF :"), TxtEstado, 2, 2);
    criterio(QStringLiteral("Cidade:"), txtCidade, 3, 0);
    criterio(QStringLiteral("Bairro:"), txtbairro, 3, 1);
    criterio(QStringLiteral("Tipo:"), cbotipo, 3, 2);
    criterio(QStringLiteral("Salário >= "), txtSalario, 4, 0);

    btFiltrar = new QPushButton(QStringLiteral("&Filtrar"), aba);
    btFiltrar->setObjectName(QStringLiteral("btFiltrar"));
    btFiltrar->setToolTip(QStringLiteral("Filtrar"));
    BitBtn11 = new QPushButton(QStringLiteral("Outras filtragens"), aba);
    BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
    RxSpeedButton2 = new QPushButton(QStringLiteral("CRM..."), aba);
    RxSpeedButton2->setObjectName(QStringLiteral("RxSpeedButton2"));
    RxSpeedButton2->setToolTip(QStringLiteral("Mais critérios de seleção de clientes !!\nRestrição interligada com "
                                              "relatório da matriz em operadores !"));
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addWidget(btFiltrar);
    linhaBotoes->addWidget(BitBtn11);
    linhaBotoes->addWidget(RxSpeedButton2);
    l->addLayout(linhaBotoes, 3, 0, 2, 1);

    // The other-filters panel, over the tab.
    panelOutras = new QGroupBox(QStringLiteral("Definir Filtragem"), aba);
    panelOutras->setObjectName(QStringLiteral("panelOutras"));
    // A plain child widget does not paint its own background, so without this the criteria under
    // the panel would show through it.
    panelOutras->setAutoFillBackground(true);
    auto* lp = new QGridLayout(panelOutras);
    cbocampo1 = new QComboBox(panelOutras);
    cbocampo1->setObjectName(QStringLiteral("cbocampo1"));
    cbocondicao = new QComboBox(panelOutras);
    cbocondicao->setObjectName(QStringLiteral("cbocondicao"));
    // The position in this list is cast to CondicaoExtra::Operador in btnfiltraroutrasClick, so
    // nomesOperadores() must follow the order of that enumeration. The index then starts at -1,
    // which stands for no condition chosen.
    cbocondicao->addItems(nomesOperadores());
    cbocondicao->setCurrentIndex(-1);
    txtvalor = new QLineEdit(panelOutras);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    ui::campoMaiusculo(txtvalor);
    lp->addWidget(new QLabel(QStringLiteral("Campo"), panelOutras), 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Condição"), panelOutras), 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Valor"), panelOutras), 0, 2);
    lp->addWidget(cbocampo1, 1, 0);
    lp->addWidget(cbocondicao, 1, 1);
    lp->addWidget(txtvalor, 1, 2);
    auto* btnfiltraroutras = new QPushButton(QStringLiteral("Filtrar"), panelOutras);
    btnfiltraroutras->setObjectName(QStringLiteral("btnfiltraroutras"));
    auto* btnsairoutras = new QPushButton(QStringLiteral("&Fechar"), panelOutras);
    btnsairoutras->setObjectName(QStringLiteral("btnsairoutras"));
    lp->addWidget(btnfiltraroutras, 2, 1);
    lp->addWidget(btnsairoutras, 2, 2);
    panelOutras->hide();

    // Receives the readable text of the last filter that succeeded, written by aplicarFiltro; it
    // is kept hidden and read-only.
    MemoSql = new QPlainTextEdit(aba);
    MemoSql->setObjectName(QStringLiteral("MemoSql"));
    MemoSql->setReadOnly(true);
    MemoSql->hide();

    // idClicked comes from a user's click and not from setChecked, so code that checks a type
    // button must call rdTipoClick itself to update TipoFiltro and the visible fields.
    connect(rdTipo, &QButtonGroup::idClicked, this, &T_FrmClientes::rdTipoClick);
    // The two letter fields share this handler, but it looks at txtDias alone; a change in them
    // reapplies the rule for the day count.
    for (QSpinBox* s : {txtDias, txtcarta, txtultcarta})
        connect(s, &QSpinBox::valueChanged, this, &T_FrmClientes::txtDiasChange);
    // The lists of branches, situations, cities and customer types are loaded when the user enters
    // the field, so they are not read while the tab is being built.
    new ui::EntradaNoCampo(cboFilial, [this] { cboFilialEnter(); });
    new ui::EntradaNoCampo(cboSit, [this] { cboSitEnter(); });
    new ui::EntradaNoCampo(txtCidade, [this] { txtCidadeEnter(); });
    new ui::EntradaNoCampo(cbotipo, [this] { cbotipoEnter(); });
    connect(btFiltrar, &QPushButton::clicked, this, &T_FrmClientes::btFiltrarClick);
    connect(BitBtn11, &QPushButton::clicked, this, &T_FrmClientes::BitBtn11Click);
    connect(btnfiltraroutras, &QPushButton::clicked, this, &T_FrmClientes::btnfiltraroutrasClick);
    // Closing just hides the panel. No condition is left behind, because SQLOutrasFiltragens is
    // filled by the panel's own filter button and emptied again in the same handler.
    connect(btnsairoutras, &QPushButton::clicked, panelOutras, &QWidget::hide);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &T_FrmClientes::RxSpeedButton2Click);
    return aba;
}

// Builds the SPC tab. filtroDaTela reads rxDiasSPC and cboFiltroSPC for every filter, the ordinary
// types included, so this tab must be built before the first filter runs from either tab.
QWidget* T_FrmClientes::criarAbaSpc()
{
    auto* aba = new QWidget(MenuCli);
    auto* l = new QGridLayout(aba);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(new QLabel(QStringLiteral("Clientes que estejam\ncom parcelas vencidas a mais de "), aba), 0, 0);
    rxDiasSPC = campoNumero(aba, "rxDiasSPC", 99999);
    l->addWidget(rxDiasSPC, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Somente parcelas no SPC"), aba), 1, 0);
    cboFiltroSPC = new QComboBox(aba);
    cboFiltroSPC->setObjectName(QStringLiteral("cboFiltroSPC"));
    // The index is cast straight to FiltroClientes::SomenteSpc, so the order of these three
    // entries has to match that enumeration.
    cboFiltroSPC->addItems({QStringLiteral("Todas"), QStringLiteral("Sim"), QStringLiteral("Não")});
    l->addWidget(cboFiltroSPC, 1, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), aba);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    l->addWidget(btnFiltrar, 0, 2);
    btnTodosSPC = new QPushButton(QStringLiteral("Todos os cliente c/ parcela no  SPC"), aba);
    btnTodosSPC->setObjectName(QStringLiteral("btnTodosSPC"));
    btnTodosSPC->setToolTip(QStringLiteral("Mostra todos os clientes que tenham qualquer parcela marcada para SPC."));
    l->addWidget(btnTodosSPC, 1, 2);
    pnlSPC = new QFrame(aba);
    pnlSPC->setObjectName(QStringLiteral("pnlSPC"));
    pnlSPC->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QHBoxLayout(pnlSPC);
    lp->addWidget(new QLabel(QStringLiteral("Marcar todas as parcelas dos\nclientes como SPC de acordo com o filtro."),
                             pnlSPC));
    btnMarcar = new QPushButton(QStringLiteral("Marcar parcelas SPC"), pnlSPC);
    btnMarcar->setObjectName(QStringLiteral("btnMarcar"));
    lp->addWidget(btnMarcar);
    // Below the criteria, so that showing it does not widen the list.
    l->addWidget(pnlSPC, 2, 0, 1, 3);
    // The marking button stays out of reach until btnFiltrarClick has been used; btnMarcarClick
    // hides the panel again.
    pnlSPC->hide();
    auto* nota = new QLabel(QStringLiteral("Para marcar uma parcela enviado ao SPC  abra o extrato clique o botão "
                                           "direito do mouse sobre a parcela\ne escolha a opção Retirar / Colocar "
                                           "parcela SPC."),
                            aba);
    l->addWidget(nota, 3, 0, 1, 3);
    connect(btnFiltrar, &QPushButton::clicked, this, &T_FrmClientes::btnFiltrarClick);
    connect(btnTodosSPC, &QPushButton::clicked, this, &T_FrmClientes::btnTodosSPCClick);
    connect(btnMarcar, &QPushButton::clicked, this, &T_FrmClientes::btnMarcarClick);
    return aba;
}

// Turns the chosen type into TipoFiltro and into the set of visible fields. Type 0 shows none of
// them, 1 and 4 show the dates with their labels, 2 shows the dates and the day count, and 3 adds
// the two letter fields to that.
void T_FrmClientes::rdTipoClick()
{
    const int i = rdTipo->checkedId();
    static const char* const nomes[] = {"todos", "aniversariantes", "novos", "inadimplentes", "alterados"};
    // With no button checked the id is -1, which would index before the start of the table.
    if (i < 0)
        return;
    TipoFiltro = QLatin1String(nomes[i]);
    const bool datas = i != 0;
    const bool rotulos = i == 1 || i == 4;
    const bool dias = i == 2 || i == 3;
    lblInicio->setVisible(rotulos);
    lblFim->setVisible(rotulos);
    dataI->setVisible(datas);
    dataF->setVisible(datas);
    // A day count above 1 may have disabled the dates under the previous type, so they start
    // enabled again here.
    dataI->setEnabled(true);
    dataF->setEnabled(true);
    lblDias->setVisible(dias);
    txtDias->setVisible(dias);
    txtcarta->setVisible(i == 3);
    txtultcarta->setVisible(i == 3);
    // Resetting the count does not disturb the dates just enabled: going from 30 to 0 fires
    // txtDiasChange, which does nothing for 0. The other types keep the count that was entered.
    if (i == 0 || i == 2)
        txtDias->setValue(0);
}

// A day count of 1 lets the user edit the dates, a larger one locks them, and 0 leaves them as
// they are. Going from 1 to 30 disables both; going on from 30 to 0 keeps them disabled, until 1
// is entered or a type is clicked. Locking does not clear the dates, so filtroDaTela still passes
// them on.
void T_FrmClientes::txtDiasChange()
{
    if (txtDias->value() == 1) {
        dataI->setEnabled(true);
        dataF->setEnabled(true);
    } else if (txtDias->value() > 1) {
        dataI->setEnabled(false);
        dataF->setEnabled(false);
    }
}

// Reloads the branches on each entry and puts the choice back to "Todas". The query runs before
// the list is cleared, so a failed read leaves the old entries and choice in place.
void T_FrmClientes::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm().ConnecDm.select(QStringLiteral("SELECT codigofilial, descricao from filiais "
                                                               "order by codigofilial"));
        // clear, addItem and setCurrentIndex would each announce a change of index. The blocker
        // holds those signals back until the lambda ends, so the rebuild is not taken for a user's
        // choice.
        const QSignalBlocker b(cboFilial);
        cboFilial->clear();
        cboFilial->addItem(QStringLiteral("Todas"));
        // The code comes first because filtroDaTela cuts the entry at five characters: "00001
        // CENTRO" gives "00001". This relies on codes that are five characters wide.
        for (int i = 0; i < d.recordCount(); ++i)
            cboFilial->addItem(d.value(i, 0).toString() + u' ' + d.value(i, 1).toString());
        cboFilial->setCurrentIndex(0);
    });
}

// Works like cboFilialEnter: the query comes first, so a failure keeps the old list, and a
// successful reload selects "Todas". The two fixed entries reach the filter as text, just like the
// descriptions read from the table.
void T_FrmClientes::cboSitEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm().ConnecDm.select(QStringLiteral("select descricao from situacaocli order by descricao"));
        cboSit->clear();
        cboSit->addItems({QStringLiteral("Todas"), QStringLiteral("Todas Ñ Restritiva")});
        for (int i = 0; i < d.recordCount(); ++i)
            cboSit->addItem(d.value(i, 0).toString());
        cboSit->setCurrentIndex(0);
    });
}

// Offers the cities of the chosen state, whose code is the first two characters of the entry.
// Clearing the combo wipes its edit text and the first added item becomes current, so what the
// user had typed is saved first and put back last.
void T_FrmClientes::txtCidadeEnter()
{
    const QString texto = txtCidade->currentText();
    txtCidade->clear();
    for (const QString& m : referencias::municipios(TxtEstado->currentText().left(2)))
        txtCidade->addItem(m.trimmed());
    txtCidade->setEditText(texto);
}

void T_FrmClientes::cbotipoEnter()
{
    const QString texto = cbotipo->currentText();
    ui::comErroMostrado([&] {
        cbotipo->clear();
        const DataSet d = tiposCliente(_dm().ConnecDm);
        for (int i = 0; i < d.recordCount(); ++i)
            cbotipo->addItem(d.field(i, QStringLiteral("descricao")).asString());
        cbotipo->setEditText(texto);
    });
}

// Gathers the criteria of both tabs into one value and runs no query. Fields are read even when
// hidden or disabled, so it is f.tipo that tells which of them matter. The SPC handlers call this
// too and then replace the type and drop the extra condition.
FiltroClientes T_FrmClientes::filtroDaTela() const
{
    using T = FiltroClientes::Tipo;
    FiltroClientes f;
    static const T porItem[] = {T::Todos, T::Aniversariantes, T::Novos, T::Inadimplentes, T::Alterados};
    // The test for a negative id must come first: without a checked button the id is -1 and cannot
    // index the table.
    f.tipo = rdTipo->checkedId() < 0 ? T::Nenhum : porItem[rdTipo->checkedId()];
    f.dataI = dataI->date();
    f.dataF = dataF->date();
    f.dias = txtDias->value();
    f.pelaCompra = chkinadimplente->isChecked();
    f.pre = chkpre->isChecked();
    f.conjuge = ChkConjuge->isChecked();
    f.marcados = chkMarca->isChecked();
    // "Todas" is also five characters long, but it is compared whole, with surrounding blanks
    // ignored; other entries are cut down to their code.
    f.filial = cboFilial->currentText().trimmed() == QLatin1String("Todas") ? QStringLiteral("Todas")
                                                                            : cboFilial->currentText().left(5);
    f.situacao = cboSit->currentText();
    f.cidade = txtCidade->currentText();
    f.bairro = txtbairro->text();
    f.tipoCliente = cbotipo->currentText();
    // Accepts a decimal comma: "1500,50" is parsed as "1500.50". Text that cannot be parsed gives
    // a default Currency instead of stopping the filter.
    f.salario = Currency::parse(QString(txtSalario->text()).replace(u',', u'.')).value_or(Currency());
    f.cartas = txtcarta->value();
    f.diasUltimaCarta = txtultcarta->value();
    f.extra = SQLOutrasFiltragens;
    f.ordem = rgordem->checkedId() == 1 ? FiltroClientes::Ordem::Endereco : FiltroClientes::Ordem::Nome;
    f.diasSpc = rxDiasSPC->value();
    // A combo without a selection reports -1, which max turns into 0, the entry "Todas".
    f.somenteSpc = FiltroClientes::SomenteSpc(std::max(0, cboFiltroSPC->currentIndex()));
    // This copies a member and not a field, so the SPC handlers must set parcelaSPC before they
    // call filtroDaTela.
    f.todasSpc = parcelaSPC;
    return f;
}

// Builds the query, runs it and shows the result, returning false when an error was already shown
// to the user. It has no handler for std::invalid_argument, so one that gets past comErroMostrado
// goes to the caller, and btFiltrarClick has a message for it.
bool T_FrmClientes::aplicarFiltro(const FiltroClientes& f)
{
    QElapsedTimer t;
    t.start();
    DataSet rows;
    QString texto;
    Consulta q;
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        // The column names are needed just for an extra condition, so an ordinary filter skips
        // looking them up.
        q = montarFiltro(f, glb_data, f.extra ? colunasClientes(c) : QStringList());
        texto = textoLegivel(q);
        rows = c.select(q.sql, q.params);
    });
    // Leaving before anything is stored keeps the old list together with its own query, filter and
    // count when the new one fails.
    if (!ok)
        return false;
    dados().consultaDaLista = q;
    filtroAtual = f;
    MemoSql->setPlainText(texto);
    mostrarSelecao(std::move(rows), textoContagem(f));
    // The timer started before the query was built, so the figure includes reading the rows and
    // filling the list as well.
    Label31->setText(QStringLiteral("pesquisado em: %1 milisegundos ").arg(t.elapsed()));
    return true;
}

// The rows are stored first and then moved into the list. After the move, rows can no longer be
// relied on, so the count is taken from the stored copy.
void T_FrmClientes::mostrarSelecao(DataSet rows, const QString& contagem)
{
    dados().ClientDataSetCliPesq = rows;
    mostrarLista(std::move(rows));
    Label3->setText(contagem + QString::number(dados().ClientDataSetCliPesq.recordCount()));
}

// Runs the filter for the main button and, through btnfiltraroutrasClick, for the extra condition,
// so both need a type to be chosen. TipoFiltro stays "nenhum" until rdTipoClick replaces it.
void T_FrmClientes::btFiltrarClick()
{
    ordem = rgordem->checkedId() == 1 ? QStringLiteral("order by clientes.endereco,clientes.numero,clientes.cidade")
                                      : QStringLiteral("order by clientes.nome");
    FiltragemPar = true;
    if (TipoFiltro == QLatin1String("nenhum")) {
        mensagem = QStringLiteral("Selecione um tipo de filtro!");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
        return;
    }
    FiltroClientes f = filtroDaTela();
    try {
        aplicarFiltro(f);
    } catch (const std::invalid_argument&) {
        T_frmMensagens::Mensagem(QStringLiteral("Campo inválido para a filtragem!"), QLatin1Char('E'), {mbOk});
    }
}

void T_FrmClientes::BitBtn11Click()
{
    ui::comErroMostrado([&] {
        cbocampo1->clear();
        cbocampo1->addItems(colunasClientes(_dm().ConnecDm));
    });
    // The panel is not part of the tab's layout, so its size and place are set by hand, and raise
    // puts it above the criteria.
    panelOutras->resize(498, 161);
    panelOutras->move(0, 0);
    panelOutras->show();
    panelOutras->raise();
    cbocampo1->setFocus();
}

void T_FrmClientes::btnfiltraroutrasClick()
{
    // Starting from no condition means that a missing field or operator runs the plain filter. An
    // empty value is accepted as part of a condition.
    SQLOutrasFiltragens.reset();
    if (cbocondicao->currentIndex() >= 0 && !cbocampo1->currentText().isEmpty())
        SQLOutrasFiltragens =
            CondicaoExtra{cbocampo1->currentText(), CondicaoExtra::Operador(cbocondicao->currentIndex()),
                          txtvalor->text()};
    btFiltrarClick();
    panelOutras->hide();
    // The condition has served its one run, so the next click on the main filter button goes
    // without it. The copy in filtroAtual still holds it.
    SQLOutrasFiltragens.reset();
}

void T_FrmClientes::btnFiltrarClick()
{
    pnlSPC->show();
    parcelaSPC = false;
    FiltroClientes f = filtroDaTela();
    f.tipo = FiltroClientes::Tipo::Spc;
    f.extra.reset();
    aplicarFiltro(f);
}

// Same path as btnFiltrarClick, except that parcelaSPC is true, so the filter asks for customers
// with any parcel marked.
void T_FrmClientes::btnTodosSPCClick()
{
    parcelaSPC = true;
    FiltroClientes f = filtroDaTela();
    f.tipo = FiltroClientes::Tipo::Spc;
    f.extra.reset();
    aplicarFiltro(f);
}

// Repeats the filter first, so the user confirms with a current list in view, and stops if that
// fails. Then come the right or a release, the question, and the marking itself. Hiding the panel
// at the start means a further marking needs a new click on the filter button.
void T_FrmClientes::btnMarcarClick()
{
    pnlSPC->hide();
    parcelaSPC = false;
    FiltroClientes f = filtroDaTela();
    f.tipo = FiltroClientes::Tipo::Spc;
    f.todasSpc = false;
    f.extra.reset();
    if (!aplicarFiltro(f))
        return;
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        // The marking concerns many customers: the request names none.
        acesso::PedidoRemoto pedido;
        pedido.cliente = true;
        pedido.codCli = QStringLiteral("0");
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"),
                                    QStringLiteral("Retirar ou colocar parcelas no SPC de acordo com o filtro"), pedido))
            return;
    }
    // Asked after the permission step, so nobody confirms an action that is then refused.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Marcar todas as parcelas do filtro como SPC ? "), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] { marcarParcelasSpc(_dm2().ConnecDM2, f.diasSpc, glb_data); });
}

void T_FrmClientes::btMarcarCliClick()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    // The row is noted before the update so that the same row is reread afterwards. The reread
    // follows a failed update too, and linhaMudou then brings the rest of the screen in line.
    const int l = linhaAtual();
    ui::comErroMostrado([&] { alternarMarca(_dm().ConnecDm, codigo, campoAtual("marcado")); });
    atualizarLinha(l, codigo);
    linhaMudou();
}

void T_FrmClientes::DesmarcarTodos1Click()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Desmarcar todos os cliente ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    if (!ui::comErroMostrado([&] { desmarcarTodos(_dm().ConnecDm, glb_filial); }))
        return;
    // The list shows what the statement did: the branch's customers unmarked.
    DataSet& lista = dados().ClientDataSetCliPesq;
    const int marcado = lista.fieldIndex(QStringLiteral("marcado"));
    for (int i = 0; i < lista.recordCount(); ++i)
        if (lista.field(i, QStringLiteral("codigofilial")).asString() == glb_filial)
            lista.setValue(i, marcado, QString());
    // Giving the model a new data set can drop the selection, so the row is noted before and
    // selected again after. It is negative when no row was selected.
    const int l = linhaAtual();
    modelo_->setDataSet(lista);
    if (l >= 0)
        DBGrid1->selectRow(l);
    linhaMudou();
}

void T_FrmClientes::btVerMarcadosClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        // The menu has already flipped the check mark, so a refusal flips it back to match the
        // list still on screen. setChecked emits toggled but not triggered.
        acVerMarcados->setChecked(!acVerMarcados->isChecked());
        return;
    }
    // The entry's check mark was just toggled by the menu: checked now means the marked view.
    const bool marcados = acVerMarcados->isChecked();
    // The text names what the next click will do: while the marked customers are shown, the entry
    // offers all of them.
    acVerMarcados->setText(marcados ? QStringLiteral("&Exibir todos") : QStringLiteral("&Exibir todos marcados"));
    carregarLista(consultaMarcados(marcados));
}

void T_FrmClientes::RxSpeedButton2Click()
{
    if (!acesso::temDireito(QStringLiteral("relacessorelmatriz"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Sem permissão. Operador não tem permissão aos relatórios da matriz !"),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    // The window lives on the stack, so it is destroyed, with what was entered in it, as soon as
    // the modal call returns.
    T_frmCrmcli f(this);
    f.showModal();
}
