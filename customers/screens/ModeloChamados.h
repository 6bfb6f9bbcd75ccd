#pragma once
// The SAC list's model: the calls with their columns, the state column "S/N" drawn as a picture (a
// call, with a check mark over it once concluded) and the answers column "Resp." as a picture to click,
// their texts kept as tool tips.

#include "platform/ui/DataSetModel.h"

#include <QIcon>

class ModeloChamados : public DataSetModel {
    Q_OBJECT
public:
    enum Coluna { Estado = 2, Solicitacao = 5, Resposta = 6 };

    explicit ModeloChamados(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

    // The pictures of an open call, of a concluded one and of the answers.
    static QIcon iconeAberto();
    static QIcon iconeConcluido();
    static QIcon iconeResposta();
};
