/*
 * Filters customers by city, district and street, lists them in an editable grid and stores their
 * route positions and areas. The filter combos refill themselves on entry, each from the choices
 * before it, and recarregar turns the three texts into the list. Changes reach the database in two
 * ways: typed cells gather in the model until btnConfirmaClick writes them, while automatic
 * numbering and the area assignment write at once for the codes of the listed rows. After a
 * successful write the list is read again, which also drops typed cells not yet confirmed.
 */
#include "customers/screens/T_frmRotaEndereco.h"

#include "core/DataModules.h"
#include "customers/RotaEndereco.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

using namespace clientes;

// The route grid: route position and area typed in place; the rows changed are kept until they are
// written or the list is read again.
class ModeloRota : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // These are positions in the column list that the form's constructor gives to setColumns
    // (codigo 0, nome 1, numero 2, sequenciarota 3, area 4), so a column added or moved there has
    // to be followed here.
    static constexpr int ColunaSequencia = 3, ColunaArea = 4;

    // setData asks this method too, so the two editable columns are decided in one place.
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = DataSetModel::flags(i);
        if (i.column() == ColunaSequencia || i.column() == ColunaArea)
            f |= Qt::ItemIsEditable;
        return f;
    }
    // The cell editor opens with the text the grid shows, because the edit role is answered with
    // the display role.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::EditRole)
            return DataSetModel::data(i, Qt::DisplayRole);
        return DataSetModel::data(i, role);
    }
    // Changes only the data set in memory and marks the row; nothing is written to the database
    // until edicoes is collected and saved. A false return leaves the cell with its former value.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
            return false;
        if (i.column() == ColunaSequencia) {
            bool ok = false;
            const int n = v.toString().trimmed().toInt(&ok);
            // Text that is no whole number is refused: " 12 " gives 12, while "12a" or an empty
            // cell changes nothing and marks no row.
            if (!ok)
                return false;
            dataSet().setValue(i.row(), QStringLiteral("sequenciarota"), n);
        } else {
            // Only the area column can get here, since flags lets no other column but the sequence
            // through. The text is trimmed first and cut to four characters after, so " NORTE"
            // becomes "NORT".
            dataSet().setValue(i.row(), QStringLiteral("area"), v.toString().trimmed().left(4));
        }
        alteradas.insert(i.row());
        emit dataChanged(i, i);
        return true;
    }
    // Builds one entry per changed row, in row order, with the current values of both fields. A
    // row where only the area was typed therefore carries its sequence along as well.
    std::vector<EdicaoRota> edicoes() const
    {
        std::vector<EdicaoRota> r;
        for (int l : alteradas)
            r.push_back({dataSet().field(l, QStringLiteral("codigo")).asInteger(),
                         int(dataSet().field(l, QStringLiteral("sequenciarota")).asInteger()),
                         dataSet().field(l, QStringLiteral("area")).asString()});
        return r;
    }
    // Row numbers of the data set now loaded, not customer codes. They lose their meaning once
    // another data set is put in, so they must be cleared whenever the list is replaced. Being a
    // set, it holds a row edited twice just once.
    std::set<int> alteradas;
};

T_frmRotaEndereco::T_frmRotaEndereco(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmRotaEndereco"));
    setWindowTitle(QStringLiteral("Rota de Endereço"));
    resize(760, 520);
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGridLayout;
    auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setMinimumWidth(180);
        return c;
    };
    cboCidade = combo("cboCidade");
    cboBairro = combo("cboBairro");
    cboBairro->addItem(QStringLiteral("TODOS"));
    cboEndereco = combo("cboEndereco");
    cboEndereco->addItem(QStringLiteral("TODOS"));
    filtros->addWidget(new QLabel(QStringLiteral("Cidade"), this), 0, 0);
    filtros->addWidget(cboCidade, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Bairro"), this), 0, 1);
    filtros->addWidget(cboBairro, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Endereço:"), this), 0, 2);
    filtros->addWidget(cboEndereco, 1, 2);
    btnMostrar = botaoNomeado(this, "btnMostrar", QStringLiteral("&Mostrar Clientes"));
    filtros->addWidget(btnMostrar, 1, 3);
    raiz->addLayout(filtros);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloRota(this);
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("numero"), QStringLiteral("Número")},
                         {QStringLiteral("sequenciarota"), QStringLiteral("Sequencia de Rota")},
                         {QStringLiteral("area"), QStringLiteral("Área")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    // Typing on a cell starts the editor without a double click, and selecting single cells
    // instead of rows lets the operator move within the sequence or area column.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    raiz->addWidget(DBGrid1, 1);

    pnlArea = new QGroupBox(QStringLiteral("Atribuir área"), this);
    pnlArea->setObjectName(QStringLiteral("pnlArea"));
    auto* la = new QHBoxLayout(pnlArea);
    la->addWidget(new QLabel(QStringLiteral("Area"), pnlArea));
    cboArea = new QComboBox(pnlArea);
    cboArea->setObjectName(QStringLiteral("cboArea"));
    cboArea->setMinimumWidth(200);
    la->addWidget(cboArea, 1);
    btnConfirmarArea = botaoNomeado(pnlArea, "btnConfirmarArea", QStringLiteral("Confirmar"));
    btnFecharArea = botaoNomeado(pnlArea, "btnFecharArea", QStringLiteral("Fechar"));
    la->addWidget(btnConfirmarArea);
    la->addWidget(btnFecharArea);
    pnlArea->hide();
    raiz->addWidget(pnlArea);

    auto* botoes = new QHBoxLayout;
    btnAtribuir = botaoNomeado(this, "btnAtribuir", QStringLiteral("Sequência -> Número End."));
    btnArea = botaoNomeado(this, "btnArea", QStringLiteral("&Atribuir Área"));
    btnConfirma = botaoNomeado(this, "btnConfirma", QStringLiteral("&Confirma Rota"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btnAtribuir, btnArea, btnConfirma, btnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // The lists are read again each time they are entered.
    new ui::EntradaNoCampo(cboCidade, [this] { cboCidadeEnter(); });
    new ui::EntradaNoCampo(cboBairro, [this] { cboBairroEnter(); });
    new ui::EntradaNoCampo(cboEndereco, [this] { cboEnderecoEnter(); });
    new ui::EntradaNoCampo(cboArea, [this] { cboAreaEnter(); });
    connect(cboCidade, &QComboBox::activated, this, [this] {
        cboBairro->clear();
        cboBairro->addItem(QStringLiteral("TODOS"));
        cboEndereco->clear();
        cboEndereco->addItem(QStringLiteral("TODOS"));
    });
    connect(cboBairro, &QComboBox::activated, this, [this] {
        cboEndereco->clear();
        cboEndereco->addItem(QStringLiteral("TODOS"));
    });
    connect(btnMostrar, &QPushButton::clicked, this, &T_frmRotaEndereco::btnMostrarClick);
    connect(btnAtribuir, &QPushButton::clicked, this, &T_frmRotaEndereco::btnAtribuirClick);
    connect(btnArea, &QPushButton::clicked, this, &T_frmRotaEndereco::btnAreaClick);
    connect(btnConfirmarArea, &QPushButton::clicked, this, &T_frmRotaEndereco::btnConfirmarAreaClick);
    connect(btnFecharArea, &QPushButton::clicked, pnlArea, &QWidget::hide);
    connect(btnConfirma, &QPushButton::clicked, this, &T_frmRotaEndereco::btnConfirmaClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

// Swaps the items but keeps the chosen text if it is still among them. Otherwise indexOf gives -1
// and the combo is left without a choice, which each caller handles in its own way. The text must
// be read before clear, which empties it.
void T_frmRotaEndereco::preencher(QComboBox* cbo, const QStringList& itens)
{
    const QSignalBlocker b(cbo);
    const QString atual = cbo->currentText();
    cbo->clear();
    cbo->addItems(itens);
    cbo->setCurrentIndex(itens.indexOf(atual));
}

void T_frmRotaEndereco::cboCidadeEnter()
{
    ui::comErroMostrado([&] { preencher(cboCidade, cidadesRota(_dm15().ConnecDm15)); });
}

void T_frmRotaEndereco::cboBairroEnter()
{
    ui::comErroMostrado([&] { preencher(cboBairro, bairrosRota(_dm15().ConnecDm15, cboCidade->currentText())); });
    // A district missing from the new list falls back to the first item. The city has no such
    // fallback: it stays unchosen, and recarregar then asks for one.
    if (cboBairro->currentIndex() < 0)
        cboBairro->setCurrentIndex(0);
}

void T_frmRotaEndereco::cboEnderecoEnter()
{
    ui::comErroMostrado([&] {
        preencher(cboEndereco, enderecosRota(_dm15().ConnecDm15, cboCidade->currentText(), cboBairro->currentText()));
    });
    if (cboEndereco->currentIndex() < 0)
        cboEndereco->setCurrentIndex(0);
}

void T_frmRotaEndereco::cboAreaEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm15().ConnecDm15.select(QStringLiteral("select codigo, descricao from areas "
                                                                   "order by codigo"));
        // The choice is carried over by the area's code, kept as item data, so it survives a
        // changed description.
        const QSignalBlocker b(cboArea);
        const QString atual = cboArea->currentData().toString();
        cboArea->clear();
        for (int i = 0; i < d.recordCount(); ++i) {
            const QString codigo = d.value(i, 0).toString();
            // The area's code goes with the item, whatever its length.
            cboArea->addItem(codigo + u'-' + d.value(i, 1).toString(), codigo);
            if (codigo == atual)
                cboArea->setCurrentIndex(i);
        }
        // Qt selects the first item added to an empty combo. Without this line an area nobody
        // chose would appear as chosen and be written by btnConfirmarAreaClick.
        if (atual.isEmpty())
            cboArea->setCurrentIndex(-1);
    });
}

// Replaces the list only after the reading has succeeded; on failure the rows and their pending
// edits stay. The grid keeps its position by row number, not by customer.
bool T_frmRotaEndereco::recarregar()
{
    if (cboCidade->currentIndex() < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Por favor escolha uma cidade !"), QLatin1Char('I'), {mbOk});
        return false;
    }
    DataSet d;
    if (!ui::comErroMostrado([&] {
            d = clientesRota(_dm15().ConnecDm15, cboCidade->currentText(), cboBairro->currentText(),
                             cboEndereco->currentText());
        }))
        return false;
    // Taken before setDataSet, as the position refers to the old rows. It is limited to the new
    // size below: row 9 of a list that now has 5 rows becomes row 4.
    const int linha = std::max(0, DBGrid1->currentIndex().row());
    modelo_->alteradas.clear();
    modelo_->setDataSet(d);
    if (modelo_->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(std::min(linha, modelo_->rowCount() - 1), 0));
    return true;
}

void T_frmRotaEndereco::btnMostrarClick()
{
    modelo_->alteradas.clear();
    // Without a current cell recarregar starts at row 0, so a newly requested list opens at its
    // top, unlike the readings after a write.
    DBGrid1->setCurrentIndex({});
    if (recarregar())
        DBGrid1->setFocus();
}

void T_frmRotaEndereco::btnAtribuirClick()
{
    if (modelo_->rowCount() == 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Atribuir sequência automaticamente ? "), QLatin1Char('Q'),
                                  {mbNao, mbSim}))
        return;
    const DataSet& d = modelo_->dataSet();
    std::vector<qint64> codigos;
    // Numbering starts at the current row and runs to the end of the list; the rows above are left
    // out. With row 3 current in a list of 10, the codes of rows 3 to 9 are sent, in grid order.
    // Without a current cell the whole list goes.
    for (int l = std::max(0, DBGrid1->currentIndex().row()); l < d.recordCount(); ++l)
        codigos.push_back(d.field(l, QStringLiteral("codigo")).asInteger());
    if (ui::comErroMostrado([&] { numerarRota(_dm15().ConnecDm15, codigos); }))
        recarregar();
}

void T_frmRotaEndereco::btnAreaClick()
{
    pnlArea->show();
    cboArea->setFocus();
}

void T_frmRotaEndereco::btnConfirmarAreaClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Atribuir área para todos os clientes filtrados ? "), QLatin1Char('Q'),
                                  {mbNao, mbSim}))
        return;
    // The customers are the ones listed in the grid, not those the combos would select now, in
    // case a filter was changed after the list was shown.
    const DataSet& d = modelo_->dataSet();
    std::vector<qint64> codigos;
    for (int l = 0; l < d.recordCount(); ++l)
        codigos.push_back(d.field(l, QStringLiteral("codigo")).asInteger());
    // An area left unchosen writes an empty area.
    const QString area = cboArea->currentIndex() < 0 ? QString() : cboArea->currentData().toString();
    if (!ui::comErroMostrado([&] { atribuirArea(_dm15().ConnecDm15, codigos, area); }))
        return;
    recarregar();
    T_frmMensagens::Mensagem(QStringLiteral("Área atribuida com sucesso !"), QLatin1Char('I'), {mbOk});
}

void T_frmRotaEndereco::btnConfirmaClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirmar sequência de rota ? "), QLatin1Char('Q'), {mbNao, mbSim}))
        return;
    // If the write fails the marks in the model remain, so the same edits can be confirmed again.
    // On success recarregar clears them.
    const std::vector<EdicaoRota> e = modelo_->edicoes();
    if (ui::comErroMostrado([&] { gravarEdicoesRota(_dm15().ConnecDm15, e); }))
        recarregar();
}
