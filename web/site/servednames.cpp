// The site's served names; see servednames.h.
#include "servednames.h"

// Empty input succeeds; after a bad line, even a blank one, the rows already read stay.
bool ServedNames::read(std::istream &lines)
{
    std::string line;
    while (std::getline(lines, line)) {
        const auto first = line.find('\t');
        const auto second = line.find('\t', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos)
            return false;
        // A repeated file keeps its last row. With tabs at 4 and 12, the served name is the 7
        // characters from 5.
        m_files[line.substr(0, first)] = {line.substr(first + 1, second - first - 1),
                                          line.substr(second + 1)};
    }
    return true;
}

std::string ServedNames::name(const std::string &file) const
{
    const auto found = m_files.find(file);
    return found == m_files.end() ? file : found->second.name;
}

std::string ServedNames::integrity(const std::string &file) const
{
    const auto found = m_files.find(file);
    return found == m_files.end() ? std::string() : found->second.integrity;
}

ServedNames &servedNames()
{
    // One table for all callers, made on the first call; names asked for before read() come back
    // unchanged.
    static ServedNames names;
    return names;
}
