#include "platform/db/DataSet.h"

#include <stdexcept>

namespace {
const QVariant& nullVariant()
{
    static const QVariant v;
    return v;
}
} // namespace

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (type()) {
    case FieldType::Date:
        return value_->toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return value_->toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Bytes:
        return QString::fromUtf8(value_->toByteArray());
    default:
        if (value_->userType() == qMetaTypeId<Currency>())
            return value_->value<Currency>().toString(4);
        return value_->toString();
    }
}

qint64 Field::asInteger() const
{
    if (isNull())
        return 0;
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>().rounded(0).raw() / Currency::Scale;
    bool ok = false;
    qint64 v = value_->toLongLong(&ok);
    if (ok)
        return v;
    return static_cast<qint64>(value_->toString().trimmed().toDouble());
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>().toDouble();
    return value_->toString().trimmed().toDouble();
}

Currency Field::asCurrency() const
{
    if (isNull())
        return {};
    if (value_->userType() == qMetaTypeId<Currency>())
        return value_->value<Currency>();
    switch (type()) {
    case FieldType::Float:
        return Currency::fromDouble(value_->toDouble());
    default:
        return Currency::fromString(value_->toString());
    }
}

QDate Field::asDate() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QDateTime)
        return value_->toDateTime().date();
    if (value_->typeId() == QMetaType::QString) {
        QDate d = QDate::fromString(value_->toString().left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d : QDate::fromString(value_->toString().left(10), QStringLiteral("dd/MM/yyyy"));
    }
    return value_->toDate();
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QDate)
        return QDateTime(value_->toDate(), QTime(0, 0));
    if (value_->typeId() == QMetaType::QString)
        return QDateTime::fromString(value_->toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value_->toDateTime();
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return {};
    if (value_->typeId() == QMetaType::QString)
        return value_->toString().toUtf8();
    return value_->toByteArray();
}

const QVariant& Field::value() const
{
    return value_ ? *value_ : nullVariant();
}

DataSet::DataSet(std::vector<FieldInfo> fields) : fields_(std::move(fields))
{
    for (int i = 0; i < int(fields_.size()); ++i) {
        QString key = fields_[i].name.toLower();
        if (!index_.contains(key))
            index_.insert(key, i);
    }
}

int DataSet::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

void DataSet::appendRow(std::vector<QVariant> row)
{
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
}

void DataSet::removeRow(int row)
{
    rows_.erase(rows_.begin() + row);
}

void DataSet::setValue(int row, const QString& name, const QVariant& v)
{
    int c = fieldIndex(name);
    if (c < 0)
        throw std::out_of_range(("campo inexistente: " + name).toStdString());
    setValue(row, c, v);
}

bool DataSet::locate(const QString& name, const QVariant& value)
{
    int c = fieldIndex(name);
    if (c < 0)
        return false;
    QString wanted = value.toString();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (Field(&rows_[r][c], &fields_[c]).asString().compare(wanted, Qt::CaseInsensitive) == 0) {
            current_ = r;
            return true;
        }
    }
    return false;
}

Field DataSet::field(const QString& name) const
{
    return field(current_, name);
}

Field DataSet::field(int row, const QString& name) const
{
    int c = fieldIndex(name);
    if (c < 0)
        throw std::out_of_range(("campo inexistente: " + name).toStdString());
    if (row < 0 || row >= int(rows_.size()))
        return Field(nullptr, &fields_[c]);
    return Field(&rows_[row][c], &fields_[c]);
}
