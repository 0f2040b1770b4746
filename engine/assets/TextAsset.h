#pragma once

#include <string>

namespace engine {

// The text of a resource file (JSON, a table), as `Resources::Load<TextAsset>("pool")` gives it.
class TextAsset
{
public:
    TextAsset(std::string name, std::string text) : m_Name(std::move(name)), m_Text(std::move(text)) {}

    // The file name without folder and extension.
    const std::string& Name() const { return m_Name; }
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Name;
    std::string m_Text;
};

} // namespace engine
