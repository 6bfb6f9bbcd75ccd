/*
 * Shows the operator register: a grid of operators, tabs of rights for the selected row, and a
 * panel, hidden until needed, for creating or changing an operator. Lists and changes go through
 * the acesso functions; carregar refills the grid from them and mostrarDireitos redraws the boxes
 * for the current row. A tick is not written at once: it waits in pendentes_ under the name in
 * pendenteDe_ until aplicarPendentes stores it, when another operator is shown, before actions
 * that reload or edit, and on closing. The right "rotcadoper" decides which controls are usable.
 * abrir gives the required order: construct, FormShow, show modally, FormClose.
 */
#include "core/access/screens/T_frmUsuarios.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/access/screens/RelatorioAuditoriaTexto.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "core/access/screens/T_frmBloqueioFiliais.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "core/Sessao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// Shows or hides a field of a form layout together with its caption.
void mostrarCampo(QWidget* campo, bool visivel)
{
    // The field must already have a parent widget, since parentWidget() is used unchecked. If the
    // parent's layout is not a form layout, only the field itself is shown or hidden.
    campo->setVisible(visivel);
    if (auto* f = qobject_cast<QFormLayout*>(campo->parentWidget()->layout())) {
        if (QWidget* legenda = f->labelForField(campo))
            legenda->setVisible(visivel);
    }
}
} // namespace

// Builds the widgets and connections but loads no operators; FormShow does that. The order
// matters: montarDireitos must fill caixas_ before the bottom strip takes a box from it, and
// montarPainel appends to the window layout created here.
T_frmUsuarios::T_frmUsuarios(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmUsuarios"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto* root = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout();
    root->addLayout(meio, 1);

    auto* esquerda = new QVBoxLayout();
    gridUsuarios = new QTableView(this);
    modelo = new DataSetModel(this);
    modelo->setColumns({{QStringLiteral("operador"), QStringLiteral("Operador"), QString()},
                        {QStringLiteral("codigo"), QStringLiteral("Cód.:"), QString()},
                        {QStringLiteral("codigovendedor"), QStringLiteral("Vend.Associado"), QString()},
                        {QStringLiteral("cargo"), QStringLiteral("Cargo Principal"), QString()}});
    gridUsuarios->setModel(modelo);
    ui::setupGrid(gridUsuarios);
    // The list is wide enough for its four columns, the job included, without scrolling sideways.
    int larguraLista = 2 * gridUsuarios->frameWidth() + 4;
    // The loop sets each width and adds it to the minimum: 110 + 45 + 100 + 140 = 395 pixels, on
    // top of the two frame edges and 4 pixels of slack. A changed column width therefore carries
    // over to the minimum by itself.
    for (auto [coluna, largura] : {std::pair{0, 110}, {1, 45}, {2, 100}, {3, 140}}) {
        gridUsuarios->setColumnWidth(coluna, largura);
        larguraLista += largura;
    }
    gridUsuarios->setMinimumWidth(larguraLista);
    esquerda->addWidget(gridUsuarios, 1);
    lblQtd = new QLabel(this);
    esquerda->addWidget(lblQtd);
    meio->addLayout(esquerda, 1);

    pgDireitos = new QTabWidget(this);
    meio->addWidget(pgDireitos, 2);
    montarDireitos();

    auto* coluna = new QVBoxLayout();
    btDefault = new QPushButton(QStringLiteral("&Padrão"), this);
    mnuPadrao = new QMenu(btDefault);
    for (const auto& p : acesso::padroes()) {
        const QString item = p.item;
        // The action carries its item text by value, because the loop variable is gone when the
        // menu is used; padraoClick finds the profile again from that text.
        mnuPadrao->addAction(item, this, [this, item] { padraoClick(item); });
    }
    btDefault->setMenu(mnuPadrao);
    BitNovo = new QPushButton(QStringLiteral("&Novo"), this);
    BitAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BitExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btNovaSenha = new QPushButton(QStringLiteral("Alterar Senha"), this);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    btAuditoria = new QPushButton(QStringLiteral("Auditoria"), this);
    btCapBiometria = new QPushButton(QStringLiteral("Capturar Biometria"), this);
    btnBloqueio = new QPushButton(QStringLiteral("Restringir Filiais"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {btDefault, BitNovo, BitAlterar, BitExcluir, btNovaSenha, btImprimir, btAuditoria,
                           btCapBiometria, btnBloqueio, BitBtn3}) {
        // Auto-default is on for buttons in a dialog, where Enter in a field could press one of
        // them; turning it off leaves each action to an explicit click.
        b->setAutoDefault(false);
        coluna->addWidget(b);
    }
    coluna->addStretch(1);
    meio->addLayout(coluna);

    // The bottom strip in two lines, so that the window fits a 1280-pixel screen.
    auto* rodape = new QGridLayout();
    rodape->addWidget(new QLabel(QStringLiteral("Dias para troca de senhas:"), this), 0, 0);
    rxdias = new QSpinBox(this);
    rxdias->setRange(0, 9999);
    rodape->addWidget(rxdias, 0, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Operador associado ao vendedor:"), this), 0, 2);
    txtvendedor = new QComboBox(this);
    txtvendedor->setStyleSheet(QStringLiteral("QComboBox { background: yellow; }"));
    rodape->addWidget(txtvendedor, 0, 3);
    auto* filtro = new QGroupBox(QStringLiteral("Filtro de Operadores"), this);
    auto* lf = new QHBoxLayout(filtro);
    lf->setContentsMargins(6, 2, 6, 2);
    lf->addWidget(new QLabel(QStringLiteral("Exibir apenas operadores do grupo :"), filtro));
    cboGrupoFiltro = new QComboBox(filtro);
    lf->addWidget(cboGrupoFiltro, 1);
    rodape->addWidget(filtro, 1, 0, 1, 2);
    // This box was made by montarDireitos along with the other rights, so it is stored and
    // restored like them and is only placed here. at() throws if the key is absent, hence the need
    // to build the rights first.
    chkusaragenda = caixas_.at(QStringLiteral("usaragenda"));
    chkusaragenda->setToolTip(QStringLiteral("Permitir o usuário usar uma agenda para compromissos"));
    rodape->addWidget(chkusaragenda, 1, 2, 1, 2);
    rodape->setColumnStretch(3, 1);
    root->addLayout(rodape);

    montarPainel();
    // Opened at the size it needs with the editing panel, so that the panel never pushes the window
    // past the bottom of a 1366x768 screen.
    resize(1200, 730);

    // setModel gives the view a new selection model, so this connection has to come after it. Each
    // move to another row redraws the rights, and mostrarDireitos first stores the edits of the
    // operator left behind.
    connect(gridUsuarios->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarDireitos(); });
    // activated is sent only for a choice made by the user. Filling this filter in FormShow, or
    // setting the seller in mostrarDireitos, therefore does not run the handlers connected to it
    // here and below.
    connect(cboGrupoFiltro, &QComboBox::activated, this, &T_frmUsuarios::cboGrupoFiltroChange);
    connect(BitNovo, &QPushButton::clicked, this, &T_frmUsuarios::BitNovoClick);
    connect(BitAlterar, &QPushButton::clicked, this, &T_frmUsuarios::BitAlterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &T_frmUsuarios::BitExcluirClick);
    connect(btNovaSenha, &QPushButton::clicked, this, &T_frmUsuarios::btNovaSenhaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmUsuarios::btImprimirClick);
    connect(btAuditoria, &QPushButton::clicked, this, &T_frmUsuarios::btAuditoriaClick);
    connect(btnBloqueio, &QPushButton::clicked, this, &T_frmUsuarios::btnBloqueioClick);
    connect(btCapBiometria, &QPushButton::clicked, this, &T_frmUsuarios::btCapBiometriaClick);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { close(); });
    connect(txtvendedor, &QComboBox::activated, this, &T_frmUsuarios::txtvendedorChange);
}

// Makes one checkbox per right from the groups in acesso and files it in caixas_ under its column
// name. mostrarDireitos reads the dataset by that same name and gravarDireitos receives it as the
// key, so the column name links box, query and update. A group with a tab name gets its own
// scrolling page; the boxes of a group without one belong to the window and have no layout yet.
void T_frmUsuarios::montarDireitos()
{
    for (const auto& grupo : acesso::gruposDireitos()) {
        QWidget* destino = nullptr;
        QGridLayout* grade = nullptr;
        if (!grupo.aba.isEmpty()) {
            auto* rolagem = new QScrollArea(pgDireitos);
            destino = new QWidget(rolagem);
            grade = new QGridLayout(destino);
            rolagem->setWidget(destino);
            rolagem->setWidgetResizable(true);
            pgDireitos->addTab(rolagem, grupo.aba);
        }
        int i = 0;
        // Up to 16 rights fill one column; more are split over two, the first taking the odd one.
        // With 21 rights there are (21 + 1) / 2 = 11 rows: index 10 lands in row 10 of column 0
        // and index 11 in row 0 of column 1.
        const int porColuna = grupo.direitos.size() > 16 ? (int(grupo.direitos.size()) + 1) / 2 : 16;
        for (const auto& d : grupo.direitos) {
            auto* caixa = new QCheckBox(d.legenda, destino ? destino : this);
            caixa->setObjectName(d.coluna);
            caixas_[d.coluna] = caixa;
            if (grade)
                grade->addWidget(caixa, i % porColuna, i / porColuna);
            ++i;
            // Copied so that the lambda below owns the name rather than a reference to the loop's
            // element.
            const QString coluna = d.coluna;
            connect(caixa, &QCheckBox::toggled, this, [this, coluna](bool marcado) {
                // toggled is also sent when mostrarDireitos sets the boxes, so mostrando_ keeps a
                // mere redraw from being recorded as an edit. Without a selected operator there is
                // nobody to keep the tick for.
                if (mostrando_ || selecionado().isEmpty())
                    return;
                // pendentes_ holds the ticks of a single operator. This works because
                // mostrarDireitos empties it before it shows a different one; toggling a box twice
                // just overwrites its entry.
                pendenteDe_ = selecionado();
                pendentes_[coluna] = marcado;
            });
        }
    }
    // A page of rights scrolls down, never sideways: the pages are as wide as the widest of them, so no
    // right's caption is cut at the right edge.
    int largura = 0;
    for (int i = 0; i < pgDireitos->count(); ++i)
        if (auto* r = qobject_cast<QScrollArea*>(pgDireitos->widget(i)))
            largura = std::max(largura, r->widget()->minimumSizeHint().width());
    for (int i = 0; i < pgDireitos->count(); ++i)
        if (auto* r = qobject_cast<QScrollArea*>(pgDireitos->widget(i))) {
            r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The vertical scroll bar and both frame edges take room from the page, so they are
            // added to the content width; otherwise captions would be cut once the bar appears.
            r->setMinimumWidth(largura + r->verticalScrollBar()->sizeHint().width() + 2 * r->frameWidth());
        }
}

// Builds the panel that serves both a new operator and a change. Both confirm buttons are created
// here, and BitNovoClick and BitAlterarClick show the one that applies. It needs the window layout
// to exist, as the panel is appended to it, and it leaves the panel hidden.
void T_frmUsuarios::montarPainel()
{
    pnlcad = new QFrame(this);
    pnlcad->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(pnlcad);
    pl->addWidget(new QLabel(QStringLiteral("Cadastro de operadores"), pnlcad));
    auto* paginas = new QTabWidget(pnlcad);
    auto* acessoPg = new QWidget(paginas);
    auto* fa = new QFormLayout(acessoPg);
    txtNome = new QLineEdit(acessoPg);
    txtNome->setMaxLength(10);
    // The star lets the field be empty, so it can be cleared. Lower case passes the pattern too;
    // DadosPainel::ler trims and upper-cases the name when it is read.
    txtNome->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z ]*")), txtNome));
    ui::campoMaiusculo(txtNome);
    auto senha = [acessoPg] {
        auto* e = new QLineEdit(acessoPg);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(8);
        return e;
    };
    txtSenha = senha();
    txtConfSenha = senha();
    TxtSenOper = senha();
    TxtSenOper->setMaxLength(20); // the current password may be as long as the login takes
    cboGrupo = new QComboBox(acessoPg);
    cboFilial = new QComboBox(acessoPg);
    cbohoraini = new QComboBox(acessoPg);
    cbohorafin = new QComboBox(acessoPg);
    // The list holds 00:00, then the full hours 05:00 to 23:00, then 23:59 as the end of the day:
    // 1 + 19 + 1 = 21 entries. Hours are padded to two digits because the texts are parsed back as
    // HH:mm and matched against stored times cut to five characters.
    QStringList horas = {QStringLiteral("00:00")};
    for (int h = 5; h <= 23; ++h)
        horas << QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
    horas << QStringLiteral("23:59");
    cbohoraini->addItems(horas);
    cbohorafin->addItems(horas);
    txtNasc = new QDateEdit(acessoPg);
    txtNasc->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fa->addRow(QStringLiteral("Nome :"), txtNome);
    // A refused key is said, not swallowed: the name takes letters and blanks only, ten at most.
    lblNomeSoLetras = new QLabel(acessoPg);
    lblNomeSoLetras->setStyleSheet(QStringLiteral("color: red"));
    lblNomeSoLetras->hide();
    fa->addRow(QString(), lblNomeSoLetras);
    connect(txtNome, &QLineEdit::inputRejected, this, [this] {
        // inputRejected does not say why the key was refused, so the length decides: a name
        // already at ten characters gets the length message, even if the key was a digit.
        lblNomeSoLetras->setText(txtNome->text().size() >= txtNome->maxLength()
                                     ? QStringLiteral("O nome tem no máximo 10 letras.")
                                     : QStringLiteral("O nome aceita somente letras (A a Z) e espaço."));
        lblNomeSoLetras->show();
    });
    // An accepted change, including clearing the field, takes the notice away again.
    connect(txtNome, &QLineEdit::textChanged, lblNomeSoLetras, &QWidget::hide);
    fa->addRow(QStringLiteral("Senha :"), txtSenha);
    fa->addRow(QStringLiteral("Confirma senha :"), txtConfSenha);
    fa->addRow(QStringLiteral("Confirme senha:"), TxtSenOper);
    fa->addRow(QStringLiteral("Grupo :"), cboGrupo);
    fa->addRow(QStringLiteral("Acesso a filial:"), cboFilial);
    // The two hours side by side, so that the panel keeps its height with the profile box below.
    auto* faixa = new QHBoxLayout();
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->addWidget(cbohoraini);
    faixa->addWidget(new QLabel(QStringLiteral("até"), acessoPg));
    faixa->addWidget(cbohorafin);
    faixa->addStretch(1);
    fa->addRow(QStringLiteral("Faixa horária para\nentrar no sistema:"), faixa);
    fa->addRow(QStringLiteral("D. Nascimento:"), txtNasc);
    cboPadrao = new QComboBox(acessoPg);
    cboPadrao->setObjectName(QStringLiteral("cboPadrao"));
    // Each entry shows the profile's text but carries its code as item data, which
    // DadosPainel::ler reads. "Nenhum acesso" carries an empty string, so no profile is handed on.
    cboPadrao->addItem(QStringLiteral("Nenhum acesso"), QString());
    for (const auto& p : acesso::padroes())
        cboPadrao->addItem(p.item, p.codigo);
    fa->addRow(QStringLiteral("Acessos (Padrão):"), cboPadrao);
    paginas->addTab(acessoPg, QStringLiteral("Dados Acesso"));
    auto* contato = new QWidget(paginas);
    auto* fc = new QFormLayout(contato);
    memEmail = new QPlainTextEdit(contato);
    cboCargo = new QComboBox(contato);
    cboCargo->addItems({QStringLiteral(" "), QStringLiteral("Analista Crédito"), QStringLiteral("Auxiliar Escritório"),
                        QStringLiteral("Cobrador"), QStringLiteral("Conferente"), QStringLiteral("Contador"),
                        QStringLiteral("Estoquista"), QStringLiteral("Gerente"), QStringLiteral("Operador Caixa"),
                        QStringLiteral("Secretária"), QStringLiteral("Supervisor Caixa"), QStringLiteral("Telefonista"),
                        QStringLiteral("Vendedor")});
    fc->addRow(QStringLiteral("E-mail(s):"), memEmail);
    fc->addRow(QString(), new QLabel(QStringLiteral("Separe vários e-mails por vírgula."), contato));
    fc->addRow(QStringLiteral("Cargo Principal:"), cboCargo);
    paginas->addTab(contato, QStringLiteral("Dados Contacto"));
    pl->addWidget(paginas);
    auto* bl = new QHBoxLayout();
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlcad);
    btConfirma = new QPushButton(QStringLiteral("&Confirma"), pnlcad);
    btConfirmaAlteracao = new QPushButton(QStringLiteral("&Confirma Alteração"), pnlcad);
    for (QPushButton* b : {btCancelar, btConfirma, btConfirmaAlteracao}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    pl->addLayout(bl);
    layout()->addWidget(pnlcad);
    pnlcad->hide();
    connect(btCancelar, &QPushButton::clicked, this, &T_frmUsuarios::btCancelarClick);
    connect(btConfirma, &QPushButton::clicked, this, &T_frmUsuarios::btConfirmaClick);
    connect(btConfirmaAlteracao, &QPushButton::clicked, this, &T_frmUsuarios::btConfirmaAlteracaoClick);
    // The hours are compared when the user picks the end hour; filling the panel in
    // BitAlterarClick does not trigger the check.
    connect(cbohorafin, &QComboBox::activated, this, &T_frmUsuarios::cbohorafinExit);
}

// Opens the screen modally and returns after it is closed. FormClose may already have run through
// closeEvent or reject; its fechado_ guard makes this last call harmless then.
void T_frmUsuarios::abrir(QWidget* parent)
{
    T_frmUsuarios f(parent);
    f.FormShow();
    f.showModal();
    f.FormClose();
}

// Prepares the data before the first display. Groups and sellers are filled before
// cboGrupoFiltroChange, because that call loads the operators by the chosen filter and then looks
// up the selected operator's seller in txtvendedor.
void T_frmUsuarios::FormShow()
{
    setWindowTitle(glb_titulo);
    // Replaced before the queries below, which select by branch code. glb_filial is global, so the
    // new value stays in force after this screen closes.
    if (glb_filial == QLatin1String("Local"))
        glb_filial = QStringLiteral("00001");
    Connection& c = _dm().ConnecDm;
    // The number of days is kept per branch. It is only read here; a changed value is written back
    // by FormClose, not while the user edits it.
    rxdias->setValue(
        c.scalar(QStringLiteral("select diasparatrocasenhasoperadores from configfinanc where codigofilial = :f"),
                 {{QStringLiteral("f"), glb_filial}})
            .toInt());
    cboGrupoFiltro->clear();
    cboGrupoFiltro->addItem(QStringLiteral("Todos"));
    preencherGrupos(cboGrupoFiltro, false);
    preencherVendedores();
    cboGrupoFiltroChange();
}

void T_frmUsuarios::preencherGrupos(QComboBox* box, bool comTodos)
{
    if (comTodos) {
        box->clear();
        box->addItem(QStringLiteral("Todos"));
    }
    const DataSet ds = _dm().ConnecDm.select(QStringLiteral("select id, empresa from empresas order by id"));
    for (int i = 0; i < ds.recordCount(); ++i)
        box->addItem(ds.field(i, "id").asString() + QStringLiteral(" - ") + ds.field(i, "empresa").asString());
}

// Fills the branches as code, blank, description, after "Todas", and preselects the current
// branch, or "Todas" if it is not listed. DadosPainel::ler keeps the first five characters, which
// fits both "Todas" and a code such as 00001.
void T_frmUsuarios::preencherFiliais()
{
    cboFilial->clear();
    cboFilial->addItem(QStringLiteral("Todas"));
    const DataSet ds =
        _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    for (int i = 0; i < ds.recordCount(); ++i)
        cboFilial->addItem(ds.field(i, "codigofilial").asString() + QLatin1Char(' ') +
                           ds.field(i, "descricao").asString());
    const int atual = cboFilial->findText(glb_filial, Qt::MatchStartsWith);
    cboFilial->setCurrentIndex(atual >= 0 ? atual : 0);
}

// Lists the active sellers of the current branch. The first three characters of each entry serve
// as the code in mostrarDireitos and txtvendedorChange, so the "000" entry stands for no seller
// and must stay first, as index 0 is the fallback.
void T_frmUsuarios::preencherVendedores()
{
    txtvendedor->clear();
    txtvendedor->addItem(QStringLiteral("000 - nenhum "));
    const DataSet ds = _dm().ConnecDm.select(
        QStringLiteral("select codigo, nome from vendedores where codigofilial = :f and ativo = 'S' order by codigo"),
        {{QStringLiteral("f"), glb_filial}});
    for (int i = 0; i < ds.recordCount(); ++i)
        txtvendedor->addItem(ds.field(i, "codigo").asString() + QLatin1Char(' ') + ds.field(i, "nome").asString());
}

// Reads the operators again for the chosen filter and returns to the named one, or to the first
// row if it is not in the list. Callers store pending ticks beforehand, so that the list they get
// already contains them.
void T_frmUsuarios::carregar(const QString& posicionarEm)
{
    const QString filtro = cboGrupoFiltro->currentText();
    // The filter's company id is taken as its first two characters: "01 - Matriz" asks for "01".
    modelo->setDataSet(acesso::listarOperadores(
        _dm().ConnecDm, filtro.startsWith(QLatin1String("Todos")) ? QStringLiteral("Todos") : filtro.left(2)));
    lblQtd->setText(QString::number(modelo->rowCount()) + QStringLiteral(" operadores cadastrados ! "));
    if (!posicionar(posicionarEm) && modelo->rowCount() > 0)
        gridUsuarios->setCurrentIndex(modelo->index(0, 0));
    // Called directly because the selection signal is not sent if the current row does not change,
    // and the boxes must show the new data in any case.
    mostrarDireitos();
}

// Selects the operator's row, ignoring case. It returns false and leaves the selection as it is
// when the name is not listed; carregar relies on that to fall back to the first row.
bool T_frmUsuarios::posicionar(const QString& operador)
{
    const DataSet& ds = modelo->dataSet();
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, "operador").asString().compare(operador, Qt::CaseInsensitive) == 0) {
            gridUsuarios->setCurrentIndex(modelo->index(i, 0));
            gridUsuarios->selectRow(i);
            return true;
        }
    }
    return false;
}

// Gives an empty string when no valid row is current, including an index beyond the present row
// count. The handlers take an empty operator name as "nothing selected" and return.
QString T_frmUsuarios::campoSelecionado(const QString& campo) const
{
    const QModelIndex i = gridUsuarios->currentIndex();
    if (!i.isValid() || i.row() >= modelo->rowCount())
        return QString();
    return modelo->dataSet().field(i.row(), campo).asString();
}

QString T_frmUsuarios::selecionado() const
{
    return campoSelecionado(QStringLiteral("operador"));
}

// Finds the box of a right, or null when acesso does not know the name. A known name must have a
// box from montarDireitos, since at() throws otherwise.
QCheckBox* T_frmUsuarios::direito(const QString& coluna) const
{
    const auto nome = acesso::colunaDireito(coluna);
    return nome ? caixas_.at(*nome) : nullptr;
}

// Sets the boxes and the seller from the current row. Ticks still pending for this same operator
// win over the dataset, so a reload or redraw does not lose them on screen.
void T_frmUsuarios::mostrarDireitos()
{
    // Edits of the operator left behind are stored before another one is shown.
    if (!pendenteDe_.isEmpty() && pendenteDe_ != selecionado())
        aplicarPendentes();
    // Raised around the whole redraw: each setChecked that changes a box sends toggled, and
    // without this flag those signals would fill pendentes_ with values nobody edited.
    mostrando_ = true;
    const QModelIndex i = gridUsuarios->currentIndex();
    for (auto& [coluna, caixa] : caixas_) {
        // "S" means granted and any other value counts as not granted; without a row all boxes are
        // cleared. Example: the dataset holds "S" but the user has just unticked the box, so
        // marcado is true, the pending false wins and the box stays empty.
        const bool marcado = i.isValid() && modelo->dataSet().field(i.row(), coluna).asString() == QLatin1String("S");
        caixa->setChecked(pendenteDe_ == selecionado() && pendentes_.contains(coluna) ? pendentes_.value(coluna)
                                                                                      : marcado);
    }
    const QString vendedor = campoSelecionado(QStringLiteral("codigovendedor"));
    // Matches the stored code against the start of each entry, with "000" for an operator without
    // a seller. A code not in the list, such as that of an inactive seller, shows the first entry.
    const int v = txtvendedor->findText(vendedor.isEmpty() ? QStringLiteral("000") : vendedor, Qt::MatchStartsWith);
    txtvendedor->setCurrentIndex(v >= 0 ? v : 0);
    mostrando_ = false;
}

// Writes the collected ticks of one operator in a single call and empties the collection. It can
// be called at any time: with nothing pending it does no database work.
void T_frmUsuarios::aplicarPendentes()
{
    if (pendenteDe_.isEmpty() || pendentes_.isEmpty()) {
        pendenteDe_.clear();
        return;
    }
    // Name and ticks are copied and the members emptied before the write, so a further call during
    // or after it finds nothing to store twice. It also means that ticks are dropped when the
    // logged-in operator lacks "rotcadoper".
    const QString operador = pendenteDe_;
    const QHash<QString, bool> direitos = pendentes_;
    pendenteDe_.clear();
    pendentes_.clear();
    if (acesso::temDireito(QStringLiteral("rotcadoper")))
        acesso::gravarDireitos(_dm().ConnecDm, operador, direitos);
}

// Fits the controls to the logged-in operator's rights. Without "rotcadoper" the grid and the
// rights tabs are hidden and the commands disabled, except that "gerente" brings "Alterar" back.
// "Fechar" is not touched here.
void T_frmUsuarios::aplicarPermissoes()
{
    const bool cadastra = acesso::temDireito(QStringLiteral("rotcadoper"));
    const bool gerente = acesso::temDireito(QStringLiteral("gerente"));
    pgDireitos->setVisible(cadastra);
    pgDireitos->setEnabled(cadastra);
    gridUsuarios->setVisible(cadastra);
    gridUsuarios->setEnabled(cadastra);
    chkusaragenda->setEnabled(cadastra);
    for (QWidget* w : std::initializer_list<QWidget*>{BitNovo, BitExcluir, btDefault, btImprimir, btAuditoria,
                                                      txtvendedor, rxdias, BitAlterar, btnBloqueio, btNovaSenha,
                                                      btCapBiometria})
        w->setEnabled(cadastra);
    // A manager without the register right may still change his own data.
    if (!cadastra && gerente)
        BitAlterar->setEnabled(true);
}

// Reloads for the chosen filter; FormShow also uses it for the first load. Pending ticks are
// stored first because the operator they belong to may not be in the new list, and because the
// list should be read after the write.
void T_frmUsuarios::cboGrupoFiltroChange()
{
    aplicarPendentes();
    carregar(glb_operador);
    // Without the register right only the logged-in operator's own row is reachable.
    if (!acesso::temDireito(QStringLiteral("rotcadoper")))
        posicionar(glb_operador);
    pgDireitos->setCurrentIndex(0);
    aplicarPermissoes();
}

// Switches the command column as a whole; the edit panel turns it off, "Fechar" included, until it
// is confirmed or cancelled. Enabling must be followed by aplicarPermissoes, because the loop also
// enables buttons the operator has no right to.
void T_frmUsuarios::botoesHabilitados(bool sim)
{
    for (QPushButton* b :
         {btDefault, BitNovo, BitAlterar, BitExcluir, btNovaSenha, btImprimir, btAuditoria, btnBloqueio, btCapBiometria,
          BitBtn3})
        b->setEnabled(sim);
    if (sim)
        aplicarPermissoes();
}

// Collects the panel's fields for both confirm buttons, so that creating and changing an operator
// interpret them alike. It only converts; checking is left to the acesso calls that receive the
// result.
struct T_frmUsuarios::DadosPainel {
    static acesso::DadosOperador ler(const T_frmUsuarios& f)
    {
        acesso::DadosOperador d;
        d.operador = f.txtNome->text().trimmed().toUpper();
        const QString grupo = f.cboGrupo->currentText();
        d.grupo = grupo.startsWith(QLatin1String("Todos")) ? QStringLiteral("Todos")
                                                           : grupo.section(QStringLiteral(" - "), 0, 0);
        d.filialacesso = f.cboFilial->currentText().left(5);
        d.horaInicio = QTime::fromString(f.cbohoraini->currentText(), QStringLiteral("HH:mm"));
        d.horaFim = QTime::fromString(f.cbohorafin->currentText(), QStringLiteral("HH:mm"));
        d.cargo = f.cboCargo->currentText();
        d.email = f.memEmail->toPlainText();
        d.nascimento = f.txtNasc->date();
        d.padrao = f.cboPadrao->currentData().toString();
        return d;
    }
};

// Opens the panel empty for a new operator. Pending ticks are stored and the list reloaded first,
// keeping the selection. The current-password field is hidden, as it is needed only for a change,
// and the profile choice is shown instead.
void T_frmUsuarios::BitNovoClick()
{
    aplicarPendentes();
    carregar(selecionado());
    preencherGrupos(cboGrupo, true);
    preencherFiliais();
    nomeEmEdicao_.clear();
    txtNome->clear();
    txtNome->setEnabled(true);
    txtSenha->clear();
    txtConfSenha->clear();
    TxtSenOper->clear();
    mostrarCampo(TxtSenOper, false);
    // A new operator starts with no right unless the manager picks a profile here.
    cboPadrao->setCurrentIndex(0);
    mostrarCampo(cboPadrao, true);
    btConfirma->show();
    btConfirmaAlteracao->hide();
    botoesHabilitados(false);
    // The tabs still show the operator selected in the grid, so a tick made now would be stored
    // for that one and not for the operator being created.
    pgDireitos->setEnabled(false);
    pnlcad->show();
    txtNome->setFocus();
}

// Creates the operator from the panel. On refusal the panel stays open with its contents, the
// reason is shown if there is one, and the focus goes to the field named by r.foco, or to the name
// for any other value.
void T_frmUsuarios::btConfirmaClick()
{
    const auto r = acesso::cadastrarOperador(_dm().ConnecDm, sessaoAtual(), DadosPainel::ler(*this), txtSenha->text(),
                                             txtConfSenha->text());
    if (!r.ok) {
        if (!r.mensagem.isEmpty())
            T_frmMensagens::Mensagem(r.mensagem, r.tipo, {mbOk});
        if (r.foco == QLatin1String("txtConfSenha")) {
            txtSenha->selectAll();
            txtConfSenha->clear();
            txtConfSenha->setFocus();
        } else if (r.foco == QLatin1String("txtSenha")) {
            txtSenha->setFocus();
        } else if (r.foco == QLatin1String("cboGrupo")) {
            cboGrupo->setFocus();
        } else if (r.foco == QLatin1String("cboPadrao")) {
            cboPadrao->setFocus();
        } else {
            txtNome->setFocus();
        }
        return;
    }
    // Read through DadosPainel again to get the trimmed, upper-case name, the form in which it was
    // handed over, so that carregar can select the new operator.
    const QString nome = DadosPainel::ler(*this).operador;
    carregar(nome);
    botoesHabilitados(true);
    T_frmMensagens::Mensagem(r.mensagem, 'I', {mbOk});
    pgDireitos->setEnabled(acesso::temDireito(QStringLiteral("rotcadoper")));
    gridUsuarios->setEnabled(true);
    pnlcad->hide();
}

// Opens the panel with the data of an existing operator, read afresh from senhas rather than taken
// from the grid. If the row is no longer there, nothing is opened.
void T_frmUsuarios::BitAlterarClick()
{
    aplicarPendentes();
    // Without the register right the change concerns the logged-in operator himself.
    if (!acesso::temDireito(QStringLiteral("rotcadoper")))
        posicionar(glb_operador);
    // The name is remembered for btConfirmaAlteracaoClick, which needs the old one even after the
    // name field has been edited. Without the right to the register it is the logged-in operator,
    // whatever row is selected.
    nomeEmEdicao_ = acesso::temDireito(QStringLiteral("rotcadoper")) ? selecionado() : glb_operador;
    if (nomeEmEdicao_.isEmpty())
        return;
    const DataSet ds = _dm().ConnecDm.select(QStringLiteral("select * from senhas where operador = :o"),
                                             {{QStringLiteral("o"), nomeEmEdicao_}});
    if (ds.isEmpty())
        return;
    preencherGrupos(cboGrupo, true);
    preencherFiliais();
    // Cuts a stored time to the form of the list: "08:00:00" becomes "08:00", and an empty time
    // becomes "00:00".
    auto hora = [](const QString& t) { return t.isEmpty() ? QStringLiteral("00:00") : t.left(5); };
    cbohoraini->setCurrentText(hora(ds.field(0, "horainiciartrabalho").asString()));
    cbohorafin->setCurrentText(hora(ds.field(0, "horafinalizartrabalho").asString()));
    cboCargo->setCurrentText(ds.field(0, "cargo").asString());
    memEmail->setPlainText(ds.field(0, "email").asString());
    txtNasc->setDate(ds.field(0, "datanascimento").asDate());
    txtNome->setText(ds.field(0, "operador").asString());
    const QString acessoFilial = ds.field(0, "filialacesso").asString();
    const int fi = cboFilial->findText(acessoFilial, Qt::MatchStartsWith);
    cboFilial->setCurrentIndex(fi >= 0 ? fi : 0);
    const QString grupo = ds.field(0, "grupo").asString();
    const int gi = grupo.startsWith(QLatin1String("To"))
                       ? 0
                       : cboGrupo->findText(grupo.trimmed() + QStringLiteral(" - "), Qt::MatchStartsWith);
    cboGrupo->setCurrentIndex(gi >= 0 ? gi : 0);
    // The name can be edited only while acesso::temCaixa answers false for this operator;
    // btCancelarClick unlocks it again.
    txtNome->setEnabled(!acesso::temCaixa(_dm().ConnecDm, nomeEmEdicao_));
    txtSenha->clear();
    txtConfSenha->clear();
    TxtSenOper->clear();
    mostrarCampo(TxtSenOper, true);
    mostrarCampo(cboPadrao, false); // an operator's rights change in the tabs or through "&Padrão"
    btConfirma->hide();
    btConfirmaAlteracao->show();
    // Keeps the selection from moving to another row while the panel is open for this one.
    gridUsuarios->setEnabled(false);
    botoesHabilitados(false);
    pnlcad->show();
}

// Sends the change under the old name in nomeEmEdicao_, with the new data and the three passwords.
// A refusal leaves the panel open as it is; success reloads the list and returns the panel and
// buttons to their normal state.
void T_frmUsuarios::btConfirmaAlteracaoClick()
{
    const auto dados = DadosPainel::ler(*this);
    const auto r = acesso::alterarOperador(_dm().ConnecDm, nomeEmEdicao_, dados, TxtSenOper->text(), txtSenha->text(),
                                           txtConfSenha->text());
    if (!r.ok) {
        if (!r.mensagem.isEmpty())
            T_frmMensagens::Mensagem(r.mensagem, r.tipo, {mbOk});
        if (r.foco == QLatin1String("TxtSenOper"))
            TxtSenOper->setFocus();
        return;
    }
    // Goes to the new name if the field could be edited and is not empty; otherwise the operator
    // is still found under the old one.
    carregar(txtNome->isEnabled() && !dados.operador.isEmpty() ? dados.operador : nomeEmEdicao_);
    txtSenha->clear();
    txtConfSenha->clear();
    TxtSenOper->clear();
    mostrarCampo(TxtSenOper, false);
    btConfirmaAlteracao->hide();
    btConfirma->show();
    pnlcad->hide();
    gridUsuarios->setEnabled(acesso::temDireito(QStringLiteral("rotcadoper")));
    botoesHabilitados(true);
}

// Closes the panel without writing anything. Name field, grid, tabs and buttons are set back here
// because either BitNovoClick or BitAlterarClick may have locked them.
void T_frmUsuarios::btCancelarClick()
{
    pnlcad->hide();
    txtNome->setEnabled(true);
    gridUsuarios->setEnabled(acesso::temDireito(QStringLiteral("rotcadoper")));
    pgDireitos->setEnabled(acesso::temDireito(QStringLiteral("rotcadoper")));
    botoesHabilitados(true);
}

void T_frmUsuarios::BitExcluirClick()
{
    const QString nome = selecionado();
    if (nome.isEmpty())
        return;
    // These cases are answered before the question below, so the user is not asked to confirm a
    // deletion that will be refused.
    if (nome == QLatin1String("ZK") || acesso::temCaixa(_dm().ConnecDm, nome)) {
        const auto r = acesso::excluirOperador(_dm().ConnecDm, nome); // refuses, with its message
        T_frmMensagens::Mensagem(r.mensagem, r.tipo, {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente excluir o operador ") + nome + QStringLiteral(" ?"),
                                  'Q', {mbSim, mbNao}))
        return;
    // Stored while the operator still exists. Ticks left pending would otherwise be written by the
    // next mostrarDireitos, under a name already deleted.
    aplicarPendentes();
    const auto r = acesso::excluirOperador(_dm().ConnecDm, nome);
    if (!r.ok)
        T_frmMensagens::Mensagem(r.mensagem, r.tipo, {mbOk});
    carregar(glb_operador);
}

// Replaces the rights of the selected operator by those of a standard profile. A refusal from
// acesso::recusaPadrao ends it before the question; after a yes the profile is applied and the
// list reloaded.
void T_frmUsuarios::padraoClick(const QString& item)
{
    const QString nome = selecionado();
    if (nome.isEmpty())
        return;
    const QString recusa = acesso::recusaPadrao(item, nome);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, 'C', {mbOk});
        return;
    }
    const auto padrao = std::find_if(acesso::padroes().begin(), acesso::padroes().end(),
                                     [&](const acesso::Padrao& p) { return p.item == item; });
    if (padrao == acesso::padroes().end())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente alterar o operador '") + nome +
                                      QStringLiteral("' para as configurações padrões de '") + padrao->rotulo +
                                      QStringLiteral("' ?"),
                                  'Q', {mbSim, mbNao}))
        return;
    // Must come before the profile: ticks stored afterwards would overwrite parts of the rights it
    // has just set.
    aplicarPendentes();
    const auto codigo = acesso::aplicarPadrao(_dm().ConnecDm, nome, padrao->codigo);
    // Reloaded before the result is announced, so the boxes behind the message already show the
    // stored rights.
    carregar(nome);
    if (!codigo) {
        T_frmMensagens::Mensagem(QStringLiteral("Perfil padrão não encontrado !"), 'E', {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Atualizado com sucesso !\r\nAgora o código de acesso para '") + nome +
                                 QStringLiteral("' é '") + QString::number(*codigo) + QStringLiteral("'"),
                             'I', {mbOk});
}

void T_frmUsuarios::btNovaSenhaClick()
{
    const QString nome = selecionado();
    if (!nome.isEmpty())
        T_frmNovaSenha::abrir(nome, this);
}

void T_frmUsuarios::btImprimirClick()
{
    QStringList nomes;
    // Takes the names from the list on screen, so the report follows the current filter and order;
    // the filter's text is passed on with them.
    for (int i = 0; i < modelo->rowCount(); ++i)
        nomes << modelo->dataSet().field(i, "operador").asString();
    acesso::CabecalhoAuditoria c;
    c.fantasia = _dm()
                     .ConnecDm
                     .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                             {{QStringLiteral("f"), glb_filial}})
                     .toString();
    c.operador = glb_operador;
    const report::TextReport r = acesso::relatorioOperadores(nomes, c, cboGrupoFiltro->currentText());
    report::PrintOptions opcoes;
    const DataSet& ecf = _dm5().ClientDataSetECF;
    // The print manager is chosen only if the settings have a row and that column; otherwise the
    // default of PrintOptions stands.
    if (!ecf.isEmpty() && ecf.hasField(QStringLiteral("usargerenciador")))
        opcoes.usePrintManager = report::usaGerenciador(ecf.field(0, "usargerenciador").asString());
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), this);
}

void T_frmUsuarios::btAuditoriaClick()
{
    T_frmAuditoria::abrir(QStringLiteral("rotcadoper"), this);
}

void T_frmUsuarios::btnBloqueioClick()
{
    const QString nome = selecionado();
    if (nome.isEmpty())
        return;
    if (campoSelecionado(QStringLiteral("filialacesso")) != QLatin1String("Todas")) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Opção somente para o operador com acesso a todas as filiais\r\n para adicionar "
                           "as filiais as quais ele não pode ter acesso !"),
            'I', {mbOk});
        return;
    }
    T_frmBloqueioFiliais f(nome, this);
    f.showModal();
}

// Holds the function that captures a fingerprint, as a reference to a static so that another one
// can be assigned for the whole program. The default answers with erroSemLeitor and an empty
// template, so until it is replaced the button ends in error messages.
std::function<acesso::CapturaDigital(const QString&)>& T_frmUsuarios::capturarDigital()
{
    static std::function<acesso::CapturaDigital(const QString&)> f = [](const QString&) {
        return acesso::CapturaDigital{acesso::erroSemLeitor, acesso::erroSemLeitor, {}};
    };
    return f;
}

void T_frmUsuarios::btCapBiometriaClick()
{
    const QString nome = selecionado();
    if (nome.isEmpty())
        return;
    const acesso::CapturaDigital c = capturarDigital()(nome);
    // A reader that did not open is reported, and the enrolment is still attempted (it then fails
    // with its own code).
    if (c.erroInicializacao != 0)
        T_frmMensagens::Mensagem(QStringLiteral("Inicialização da biometria com erro, verifique ! [") +
                                     QString::number(c.erroInicializacao) + QLatin1Char(']'),
                                 'E', {mbOk});
    const auto erro = [](const QString& causa) {
        T_frmMensagens::Mensagem(QStringLiteral(" Erro ao cadastrar biometria ! [") + causa + QLatin1Char(']'), 'E',
                                 {mbOk});
    };
    // An empty template counts as a failure even with error code 0; the message then shows
    // erroSemLeitor, so the user never sees a failure numbered 0.
    if (c.erro != 0 || c.modelo.isEmpty()) {
        erro(QString::number(c.erro != 0 ? c.erro : acesso::erroSemLeitor));
        return;
    }
    // Another workstation may have deleted the operator meanwhile: nothing stored is no success.
    if (!acesso::gravarBiometria(_dm().ConnecDm, nome, c.modelo)) {
        erro(QStringLiteral("Operador não encontrado"));
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Cadastro biométrico efetuado com sucesso !"), 'I', {mbOk});
}

// Links the selected operator to the chosen seller at once, unlike the rights, which wait. The
// first three characters are the code, so "000 - nenhum " sends "000". Pending ticks are stored
// before the reload, which brings the new code into the grid.
void T_frmUsuarios::txtvendedorChange()
{
    const QString nome = selecionado();
    if (nome.isEmpty() || !acesso::temDireito(QStringLiteral("rotcadoper")))
        return;
    acesso::associarVendedor(_dm().ConnecDm, nome, txtvendedor->currentText().left(3));
    aplicarPendentes();
    carregar(nome);
}

// Warns when the end hour is before the start hour and returns the focus, but leaves the choice as
// it is. Equal hours pass; 22:00 to 05:00 brings the warning, so a span over midnight is not
// accepted silently.
void T_frmUsuarios::cbohorafinExit()
{
    const QTime ini = QTime::fromString(cbohoraini->currentText(), QStringLiteral("HH:mm"));
    const QTime fim = QTime::fromString(cbohorafin->currentText(), QStringLiteral("HH:mm"));
    if (fim < ini) {
        T_frmMensagens::Mensagem(QStringLiteral("Hora final menor que hora inicial !"), 'C', {mbOk});
        cbohorafin->setFocus();
    }
}

// Stores what is still open, once per window: the days between password changes, if the operator
// has the right, and the pending ticks. With an empty list nothing is written.
void T_frmUsuarios::FormClose()
{
    if (fechado_)
        return;
    // Set before the writes, because closing can come here several times: from closeEvent, from
    // reject and from abrir.
    fechado_ = true;
    if (modelo->rowCount() > 0) {
        if (acesso::temDireito(QStringLiteral("rotcadoper")))
            _dm().ConnecDm.exec(
                QStringLiteral("update configfinanc set diasparatrocasenhasoperadores = :d where codigofilial = :f"),
                {{QStringLiteral("d"), rxdias->value()}, {QStringLiteral("f"), glb_filial}});
        aplicarPendentes();
    }
}

void T_frmUsuarios::closeEvent(QCloseEvent* e)
{
    FormClose();
    ui::Form::closeEvent(e);
}

// Escape leaves a dialog through reject without a close event, so the data has to be stored here
// as well as in closeEvent.
void T_frmUsuarios::reject()
{
    FormClose();
    ui::Form::reject();
}
