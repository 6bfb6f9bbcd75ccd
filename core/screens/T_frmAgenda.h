#pragma once
// "Agenda": the operator's agenda as a tab of the main window. It lists the entries of one day that
// concern the operator with the day's birthdays, or the entries still open; adds, changes, deletes
// and prints them, and opens the phone book. The details column widens to show the text when clicked.

#include "core/Agenda.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

// The list of the agenda: the details, status and type columns show icons (or, expanded, the text).
class ModeloAgenda : public DataSetModel {
    Q_OBJECT
public:
    enum Coluna { Data, Hora, Resumo, Anos, Detalhes, Status, Destinatario, Tipo };
    explicit ModeloAgenda(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;
    bool expandido = false;
};

class T_frmAgenda : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAgenda(QWidget* parent = nullptr);

    // The list of the day of the date box.
    void btnIrClick();
    void btnMenosClick();
    void btnMaisClick();
    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnNaoConcluidasClick();
    void btnSairClick();
    void btnAgendaTelefonicaClick();
    // A click on a cell of the list: expands or collapses the details column.
    void DBGrid1CellClick(int coluna);

    // Loads the list of a condition (the day for Condicao::Dia).
    void carregar(agenda::Condicao condicao, const QDate& dia = {});
    // Runs the list shown again.
    void atualizar();
    // "dddd, dd/mm/yy" of a day.
    static QString rotuloDia(const QDate& d);
    int linhas() const { return modelo->rowCount(); }

    // How "&Sair" gives the main window back its first tab (set by the window that opens the tab).
    std::function<void()> sair;

    QDateEdit* dtData;
    QLabel* lblDia;
    QPushButton* btnMenos;
    QPushButton* btnMais;
    QPushButton* btnIr;
    QTableView* DBGrid1;
    ModeloAgenda* modelo;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnNaoConcluidas;
    QPushButton* btnSair;
    QPushButton* btnAgendaTelefonica;

protected:
    bool enterPressed(QWidget* focused) override;
    void primeiraExibicao() override;

private:
    void expandir(bool sim);
    QDate inicio_; // the day of the start condition
    agenda::Condicao condicao_ = agenda::Condicao::Dia;
    QDate dia_;
};
