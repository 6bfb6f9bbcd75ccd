/*
 * Searches the NCM table while the operator types and leaves the current row in a list that
 * belongs to the program, not to the window. Each change of text goes through txtBuscaChange,
 * which replaces that shared list; mostrarLista then hands it to the grid and settles the current
 * row. Activation queues FormActivate, which opens the list if no statement has filled it yet and
 * offers the load when the table is empty.
 */
#include "config/screens/T_frmTabelaNcm.h"

#include "config/TabelasFiscais.h"
#include "config/screens/CamposFiscais.h"
#include "config/screens/CargaTela.h"
#include "core/DataModules.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Built on the first call and kept until the program ends. Every window works on this one object,
// so a new search replaces the rows for whoever reads it next.
DataSet& cdsTabNcm()
{
    static DataSet lista;
    return lista;
}

namespace {
bool ncmAberto = false; // the kept list has been opened once (its first statement run)
}

T_frmTabelaNcm::T_frmTabelaNcm(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmTabelaNcm"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    resize(760, 520);
    auto* titulo = rotuloTitulo(QStringLiteral("Tabela NCM - Nomenclatura  Comum do Mercosul"), this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("CodigoNcm"), QStringLiteral("Código Ncm")},
                         {QStringLiteral("DescricaoNcm"), QStringLiteral("Descrição Ncm")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, cdsTabNcm());

    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    txtBusca = new QLineEdit(pesquisa);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    ui::campoMaiusculo(txtBusca);
    QPalette amarelo = txtBusca->palette();
    amarelo.setColor(QPalette::Base, QColor(255, 255, 204));
    txtBusca->setPalette(amarelo);
    GrpPesquisa = new QGroupBox(QStringLiteral("Tipo de pesquisa"), pesquisa);
    rbCodigo = new QRadioButton(QStringLiteral("Código Ncm "), GrpPesquisa);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição NCM"), GrpPesquisa);
    rbDescricao->setChecked(true);
    // Click focus only: Tab passes over the two options, while the mouse still reaches them.
    for (QRadioButton* r : {rbCodigo, rbDescricao})
        r->setFocusPolicy(Qt::ClickFocus);
    auto* tipos = new QHBoxLayout(GrpPesquisa);
    tipos->addWidget(rbCodigo);
    tipos->addWidget(rbDescricao);
    auto* lp = new QHBoxLayout(pesquisa);
    lp->addWidget(new QLabel(QStringLiteral("Texto para busca :"), pesquisa));
    lp->addWidget(txtBusca, 1);
    lp->addWidget(GrpPesquisa);

    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btFechar);

    auto* tela = new QVBoxLayout(this);
    tela->addWidget(titulo);
    tela->addWidget(pesquisa);
    tela->addWidget(DBGrid1, 1);
    tela->addLayout(botoes);
    pnlAguarde = new PainelAguarde(this);

    connect(txtBusca, &QLineEdit::textChanged, this, &T_frmTabelaNcm::txtBuscaChange);
    // The clicked signal gives one call per choice; toggled would fire twice, once for the option
    // left and once for the one taken.
    connect(rbCodigo, &QRadioButton::clicked, this, &T_frmTabelaNcm::GrpPesquisaClick);
    connect(rbDescricao, &QRadioButton::clicked, this, &T_frmTabelaNcm::GrpPesquisaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    mostrarLista();
}

// Keeps the current row when it still fits the list, otherwise falls back to the first. With 50
// rows, row 7 stays 7; with 3 rows, 7 becomes 0, and so does -1. The row is read before the model
// receives the list, so that step cannot lose it. An empty list gets no current row.
void T_frmTabelaNcm::mostrarLista()
{
    const int linha = cdsTabNcm().currentRow();
    modelo_->setDataSet(cdsTabNcm());
    if (cdsTabNcm().recordCount() > 0) {
        const int l = linha >= 0 && linha < cdsTabNcm().recordCount() ? linha : 0;
        cdsTabNcm().setCurrentRow(l);
        DBGrid1->setCurrentIndex(modelo_->index(l, 0));
    }
}

// Queued, so the question box opens after this event has been handled and not from inside it. The
// event comes on losing activation too, hence the isActiveWindow test.
void T_frmTabelaNcm::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !perguntouCarga_)
        QMetaObject::invokeMethod(this, &T_frmTabelaNcm::FormActivate, Qt::QueuedConnection);
}

void T_frmTabelaNcm::FormActivate()
{
    // Asked once per opening: the question's own box reactivates the window.
    if (perguntouCarga_)
        return;
    perguntouCarga_ = true;
    try {
        // A later window skips this select, which would otherwise replace the kept rows and the
        // choice made among them.
        if (!ncmAberto) {
            cdsTabNcm() = _dm10().ConnecDm10.select(QStringLiteral("select * from tabelancm limit 1"));
            ncmAberto = true;
            mostrarLista();
        }
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        return;
    }
    // The table itself is checked, not the list, since the kept list can also be empty because a
    // search found nothing.
    if (carga::tabelaVazia(config::scriptNcm()) &&
        T_frmMensagens::Mensagem(
            QStringLiteral("Tabela NCM está vazia ! Pressione [SIM] para iniciar a carga da tabela. "), u'Q',
            {mbNao, mbSim})) {
        carga::executar(pnlAguarde, config::scriptNcm());
        txtBusca->setFocus();
    }
}

// The search runs before the assignment, so a failing one leaves the old list in place. Clearing
// the text also arrives here and searches with an empty string.
void T_frmTabelaNcm::txtBuscaChange()
{
    const auto campo = rbCodigo->isChecked() ? config::BuscaNcm::Codigo : config::BuscaNcm::Descricao;
    try {
        cdsTabNcm() = config::buscarNcm(_dm10().ConnecDm10, campo, txtBusca->text());
        ncmAberto = true;
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        return;
    }
    mostrarLista();
}

// Does not search again. With the text selected, the next key replaces it and starts a search by
// the new kind.
void T_frmTabelaNcm::GrpPesquisaClick()
{
    txtBusca->setFocus();
    txtBusca->selectAll();
}
