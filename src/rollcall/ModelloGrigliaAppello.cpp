#include "ModelloGrigliaAppello.h"

#include "platform/database/Recordset.h"
#include "platform/widgets/VbColor.h"

namespace {

struct Colonna
{
    const char *campo;
    const char *didascalia;
};

constexpr Colonna Colonne[] = {
    {"ID", "Id"},           {"IdCondominio", "IdCondominio"}, {"Palazzina", "Edificio"}, {"Scala", "Scala"},
    {"Interno", "Interno"}, {"Nominativo", "Condomino"},      {"Millesimi", "Millesimi"}, {"PRESENZA", "Presenza"},
    {"DELEGA", "Delega"},   {"Delegato", "Delegato"},
    // The vote's columns, shown by the voting window.
    {"Approva", "SI"},      {"NonApprova", "NO"},             {"Astenuto", "Astenuto"}, {"NomeScelto", "indicazione voto"},
};

constexpr int ColonneAppello = 10;

constexpr quint32 SfondoStato = 0x0080FFFF;

} // namespace

ModelloGrigliaAppello::ModelloGrigliaAppello(Recordset *unita, QObject *parent)
    : ModelloGrigliaAppello(unita, false, parent)
{
}

ModelloGrigliaAppello::ModelloGrigliaAppello(Recordset *unita, bool colonneVoto, QObject *parent)
    : RecordsetModel(unita, parent), m_colonneVoto(colonneVoto)
{
}

int ModelloGrigliaAppello::colonnaMostrata(int colonna) const
{
    if (!recordset() || colonna < 0 || colonna >= recordset()->fieldCount())
        return -1;
    const QString nome = recordset()->field(colonna).name;
    const int mostrate = m_colonneVoto ? int(std::size(Colonne)) : ColonneAppello;
    for (int i = 0; i < mostrate; ++i)
        if (nome.compare(QLatin1String(Colonne[i].campo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> ModelloGrigliaAppello::colonneNascoste() const
{
    QList<int> nascoste;
    for (int c = 0; c < columnCount(); ++c)
        if (colonnaMostrata(c) < 0)
            nascoste << c;
    return nascoste;
}

QVariant ModelloGrigliaAppello::data(const QModelIndex &index, int role) const
{
    // Views ask for the data of an invalid index: nothing, quietly.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int mostrata = colonnaMostrata(index.column());
    if (role == Qt::TextAlignmentRole && ((mostrata >= 2 && mostrata <= 4) || (mostrata >= 7 && mostrata <= 12)))
        return QVariant(Qt::AlignCenter);
    if (role == Qt::BackgroundRole && (mostrata == 7 || mostrata == 8))
        return VbColor::toColor(SfondoStato);
    return RecordsetModel::data(index, role);
}

QVariant ModelloGrigliaAppello::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int mostrata = colonnaMostrata(section);
        if (mostrata >= 0)
            return QString::fromLatin1(Colonne[mostrata].didascalia);
    }
    return RecordsetModel::headerData(section, orientation, role);
}
