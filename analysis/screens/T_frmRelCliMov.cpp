/*
 * Offers three customer lists: most active by payments or purchases, customers without movement,
 * and cash purchases, which have a dialog of their own. The radio buttons decide which fields
 * apply, and btImprimirClick turns them into a CabecalhoMovimento for the heading and the
 * arguments of one query. All three lists end in mostrarMovimento, which joins the heading and the
 * rows into a text report. The branch and seller combos accept typed text and reload their lists
 * on focus, so the code reads their text and not their index.
 */
#include "analysis/screens/T_frmRelCliMov.h"

#include "analysis/ContasGeradas.h"
#include "analysis/ListasReceber.h"
#include "analysis/MovimentoClientes.h"
#include "analysis/screens/CamposRelatorio.h"
#include "analysis/screens/ImpressaoMovimento.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The one place that names the connection used by both forms here.
Connection& conexaoMovimento()
{
    return _dm().ConnecDm;
}

// Common end of the lists. The frame gets the first five characters of the heading's branch; the
// cash purchase list leaves that branch empty, so its frame is asked for with an empty code.
void mostrarMovimento(const gerencial::CabecalhoMovimento& cab, const DataSet& d, QWidget* pai)
{
    const report::TextReport r =
        gerencial::relatorioMovimento(gerencial::molduraDaSessao(QString(), cab.filial.left(5)), cab, d);
    gerencial::mostrarRelatorio(r, pai);
}

} // namespace

T_frmRelCliMov::T_frmRelCliMov(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório da movimentação de clientes no Crediário"));
    auto* g = new QGridLayout(this);
    // Radio buttons exclude each other within one parent, so the separate boxes keep the report
    // type and the movement type as two independent choices.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de relatório"), this);
    auto* vt = new QVBoxLayout(tipo);
    rbMaisMovimentados = new QRadioButton(QStringLiteral("Mais movimentados"), tipo);
    rbSemMovimentacao = new QRadioButton(QStringLiteral("Sem Movimentação"), tipo);
    rbMaisMovimentados->setChecked(true);
    vt->addWidget(rbMaisMovimentados);
    vt->addWidget(rbSemMovimentacao);
    auto* mov = new QGroupBox(QStringLiteral("Tipo de Movimentação"), this);
    auto* vm = new QVBoxLayout(mov);
    rbPagamentos = new QRadioButton(QStringLiteral("Pagamentos"), mov);
    rbCompras = new QRadioButton(QStringLiteral("Compras"), mov);
    rbComprasAVista = new QRadioButton(QStringLiteral("Compras a vista"), mov);
    rbPagamentos->setChecked(true);
    for (QRadioButton* b : {rbPagamentos, rbCompras, rbComprasAVista})
        vm->addWidget(b);
    g->addWidget(tipo, 0, 0, 1, 2);
    g->addWidget(mov, 0, 2, 1, 2);
    cboFilial = new QComboBox(this);
    // Editable without insertion: a typed branch is used as it stands but never becomes an item of
    // the list. The seller combo works the same way.
    cboFilial->setEditable(true);
    cboFilial->setInsertPolicy(QComboBox::NoInsert);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    txtCidade = gerencial::campoCidade(this);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cidade:"), this), 1, 2);
    g->addWidget(txtCidade, 1, 3);
    grpPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* hp = new QHBoxLayout(grpPeriodo);
    dataI = gerencial::campoData(grpPeriodo, "dataI");
    dataF = gerencial::campoData(grpPeriodo, "dataF");
    hp->addWidget(new QLabel(QStringLiteral("Inicio:"), grpPeriodo));
    hp->addWidget(dataI);
    hp->addWidget(new QLabel(QStringLiteral("Fim:"), grpPeriodo));
    hp->addWidget(dataF);
    g->addWidget(grpPeriodo, 2, 0, 1, 4);
    auto* hl = new QHBoxLayout;
    lblExibir = new QLabel(QStringLiteral("Exibir os"), this);
    Limite = new QLineEdit(QStringLiteral("50"), this);
    Limite->setObjectName(QStringLiteral("Limite"));
    Limite->setMaximumWidth(60);
    lblMovimentados = new QLabel(QStringLiteral("clientes mais movimentados"), this);
    hl->addWidget(lblExibir);
    hl->addWidget(Limite);
    hl->addWidget(lblMovimentados);
    hl->addStretch();
    g->addLayout(hl, 3, 0, 1, 4);
    cboVendedor = new QComboBox(this);
    cboVendedor->setEditable(true);
    cboVendedor->setInsertPolicy(QComboBox::NoInsert);
    cboVendedor->setObjectName(QStringLiteral("cboVendedor"));
    // The seller applies to purchases, and the form opens on payments.
    cboVendedor->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 4, 0);
    g->addWidget(cboVendedor, 4, 1);
    grpOpcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* ho = new QHBoxLayout(grpOpcoes);
    SemMov = new QLineEdit(QStringLiteral("60"), grpOpcoes);
    SemMov->setObjectName(QStringLiteral("SemMov"));
    chkRestricao = new QCheckBox(QStringLiteral("Não incluir clientes com restrição"), grpOpcoes);
    chkRestricao->setChecked(true);
    ho->addWidget(new QLabel(QStringLiteral("Dias sem movimentação"), grpOpcoes));
    ho->addWidget(SemMov);
    ho->addWidget(chkRestricao);
    // Belongs to the list without movement; RadioGroup2Click swaps it with the period and limit
    // fields.
    grpOpcoes->hide();
    g->addWidget(grpOpcoes, 5, 0, 1, 4);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    BitBtn8 = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(btImprimir, 6, 2);
    g->addWidget(BitBtn8, 6, 3);
    for (QComboBox* c : {cboFilial, cboVendedor})
        c->installEventFilter(this);
    // clicked answers to the user and not to setChecked. When RadioGroup2Click ticks rbCompras by
    // code, rdTipoMovClick therefore does not run.
    for (QRadioButton* b : {rbMaisMovimentados, rbSemMovimentacao})
        connect(b, &QRadioButton::clicked, this, &T_frmRelCliMov::RadioGroup2Click);
    for (QRadioButton* b : {rbPagamentos, rbCompras, rbComprasAVista})
        connect(b, &QRadioButton::clicked, this, &T_frmRelCliMov::rdTipoMovClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelCliMov::btImprimirClick);
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRelCliMov::primeiraExibicao()
{
    FormShow();
}

// Without the right the form stays open but btImprimir is disabled, which btImprimirClick checks,
// and the fields keep their initial contents.
void T_frmRelCliMov::FormShow()
{
    if (!gerencial::temDireitoDoOperador(QStringLiteral("relmovclientes"))) {
        btImprimir->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
        return;
    }
    // The period starts at the working date glb_data, not at the workstation's clock.
    dataI->setDate(glb_data);
    dataF->setDate(glb_data);
    // Only the text is set; the list itself is read when the combo first gains the focus.
    cboFilial->setEditText(glb_filial);
    rbMaisMovimentados->setFocus();
}

// Reloads the branches open to this operator. The text is saved first and put back last, because
// clearing the combo and adding items both change it, and it may be typed text that matches no
// item.
void T_frmRelCliMov::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const QString texto = cboFilial->currentText();
        cboFilial->blockSignals(true);
        cboFilial->clear();
        if (gerencial::operadorDeTodasAsFiliais(conexaoMovimento(), glb_operador))
            cboFilial->addItem(QStringLiteral("Todas"));
        cboFilial->addItems(gerencial::filiaisDoOperador(conexaoMovimento(), glb_operador, glb_filial));
        cboFilial->setEditText(texto);
        cboFilial->blockSignals(false);
    });
}

// The sellers depend on the branch chosen at that moment, so the list is read again on each entry.
// The current text is kept even if the new branch does not list it.
void T_frmRelCliMov::cboVendedorEnter()
{
    ui::comErroMostrado([&] {
        const QString texto = cboVendedor->currentText();
        cboVendedor->blockSignals(true);
        cboVendedor->clear();
        cboVendedor->addItem(QStringLiteral("Todos"));
        cboVendedor->addItems(gerencial::listaVendedores(conexaoMovimento(), cboFilial->currentText().left(5).trimmed()));
        cboVendedor->setEditText(texto);
        cboVendedor->blockSignals(false);
    });
}

bool T_frmRelCliMov::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events that focoEntreCampos turns down do not cost a query.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == cboVendedor)
            cboVendedorEnter();
    }
    return ui::Form::eventFilter(watched, event);
}

// Switches the form between the two report types: period and limit for the most active customers,
// days and restriction for those without movement.
void T_frmRelCliMov::RadioGroup2Click()
{
    const bool mais = rbMaisMovimentados->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{grpPeriodo, lblExibir, Limite, lblMovimentados})
        w->setVisible(mais);
    grpOpcoes->setVisible(!mais);
    // The list without movement does not use the movement type, so the choice is parked on Compras
    // and the three buttons are disabled. Going back enables them with Compras still ticked.
    if (!mais)
        rbCompras->setChecked(true);
    for (QRadioButton* b : {rbPagamentos, rbCompras, rbComprasAVista})
        b->setEnabled(mais);
    // Read last, because the tick may have just changed above.
    cboVendedor->setEnabled(rbCompras->isChecked());
}

// Runs when the user picks a movement type. The seller is available for purchases only, and
// choosing cash purchases opens their dialog at once.
void T_frmRelCliMov::rdTipoMovClick()
{
    cboVendedor->setEnabled(rbCompras->isChecked());
    if (rbComprasAVista->isChecked()) {
        // A local object, gone when the modal run ends, so each opening starts with fresh fields.
        T_frmComprasClientesAvista f(this);
        f.showModal();
    }
}

// Builds the heading, settles which branch may be listed, then takes one of two routes: without
// movement, or most active by payments or purchases. Each route ends early if its number field
// gives no value.
void T_frmRelCliMov::btImprimirClick()
{
    if (!btImprimir->isEnabled())
        return;
    gerencial::CabecalhoMovimento cab;
    cab.filial = cboFilial->currentText().trimmed();
    cab.cidade = txtCidade->text().trimmed();
    cab.vendedor = cboVendedor->currentText().trimmed().isEmpty() ? QStringLiteral("Todos") : cboVendedor->currentText();
    cab.inicio = dataI->date();
    cab.fim = dataF->date();
    cab.dataTrabalho = glb_data;
    // An operator held to one branch lists that branch whatever is typed.
    QString filial = cab.filial == QLatin1String("Todas") ? QString() : cab.filial.left(5).trimmed();
    // Stays false if the query fails, so an error narrows the report to the logged-in branch and
    // does not open it to all.
    bool todas = false;
    ui::comErroMostrado([&] { todas = gerencial::operadorDeTodasAsFiliais(conexaoMovimento(), glb_operador); });
    if (!todas) {
        filial = glb_filial;
        // The heading changes with the filter, so the report names the branch it really lists and
        // not the one typed.
        cab.filial = glb_filial;
    }
    if (rbSemMovimentacao->isChecked()) {
        // The result is optional: without a number nothing is queried or printed.
        const auto dias = gerencial::inteiroDoCampo(SemMov, QStringLiteral("Dias sem movimentação"));
        if (!dias)
            return;
        cab.lista = gerencial::ListaMovimento::SemMovimento;
        cab.dias = *dias;
        // Idle days are counted with the clock's current date; the period fields, hidden for this
        // report, are not passed to the query.
        ui::comErroMostrado([&] {
            mostrarMovimento(cab,
                    gerencial::semMovimento(conexaoMovimento(), filial, cab.cidade, *dias, chkRestricao->isChecked(),
                                            relogio::agora().date()),
                    this);
        });
        return;
    }
    if (rbComprasAVista->isChecked())
        return; // that list prints from its own screen
    const auto limite = gerencial::inteiroDoCampo(Limite, QStringLiteral("Exibir os clientes mais movimentados"));
    if (!limite)
        return;
    gerencial::FiltroMovimento f;
    f.filial = filial;
    f.cidade = cab.cidade;
    f.inicio = cab.inicio;
    f.fim = cab.fim;
    f.limite = *limite;
    // Payments are never narrowed by seller. The code is the first three characters, trimmed: "012
    // BALCÃO" gives "012", and a shorter code followed by a space loses that space.
    if (rbCompras->isChecked() && cab.vendedor.trimmed() != QLatin1String("Todos"))
        f.vendedor = cab.vendedor.left(3).trimmed();
    cab.limite = QString::number(*limite);
    // The heading's list and the query's movement type are separate enumerations and must be
    // chosen alike, or the title would not match the rows. Cash purchases have already returned
    // above, so whatever is not payments is purchases.
    cab.lista = rbPagamentos->isChecked() ? gerencial::ListaMovimento::Pagamentos : gerencial::ListaMovimento::Compras;
    const auto tipo = rbPagamentos->isChecked() ? gerencial::Movimento::Pagamentos : gerencial::Movimento::Compras;
    ui::comErroMostrado([&] { mostrarMovimento(cab, gerencial::maisMovimentados(conexaoMovimento(), tipo, f), this); });
}

// A smaller form with only a city and a period. It has no branch or seller field, so its list is
// not narrowed by either.
T_frmComprasClientesAvista::T_frmComprasClientesAvista(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório da movimentação de clientes com compras a vista"));
    auto* g = new QGridLayout(this);
    txtCidade = gerencial::campoCidade(this);
    dataI = gerencial::campoData(this, "dataI");
    dataF = gerencial::campoData(this, "dataF");
    g->addWidget(new QLabel(QStringLiteral("Cidade :"), this), 0, 0);
    g->addWidget(txtCidade, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Inicio:"), this), 1, 0);
    g->addWidget(dataI, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim:"), this), 1, 2);
    g->addWidget(dataF, 1, 3);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    BitBtn8 = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(btImprimir, 2, 2);
    g->addWidget(BitBtn8, 2, 3);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComprasClientesAvista::btImprimirClick);
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmComprasClientesAvista::primeiraExibicao()
{
    FormShow();
}

// Prepares the period and puts the cursor on the city, the first field to fill.
void T_frmComprasClientesAvista::FormShow()
{
    gerencial::periodoDeHoje(dataI, dataF);
    txtCidade->setFocus();
}

void T_frmComprasClientesAvista::btImprimirClick()
{
    // The branch, seller, limit and days of the heading are left unset, because this list does not
    // filter by them.
    gerencial::CabecalhoMovimento cab;
    cab.lista = gerencial::ListaMovimento::AVista;
    cab.cidade = txtCidade->text().trimmed();
    cab.inicio = dataI->date();
    cab.fim = dataF->date();
    cab.dataTrabalho = glb_data;
    // The query takes its values from the heading, so the city and period printed are exactly
    // those searched. The query and the report share one block, and an error in the first means no
    // report opens.
    ui::comErroMostrado(
        [&] { mostrarMovimento(cab, gerencial::comprasAVista(conexaoMovimento(), cab.cidade, cab.inicio, cab.fim), this); });
}
