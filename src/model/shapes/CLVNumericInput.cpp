#include "model/shapes/ShapeCreationHost.h"

#include "model/shapes/NumericInputFactory.h"

namespace velloran {

NumericInputType CLVNumericInput::inputTypeFromKey(char16_t key)
{
    switch (key) {
    case u'L':
    case u'l':
        return NumericInputType::Length;
    case u'A':
    case u'a':
        return NumericInputType::Angle;
    case u'X':
    case u'x':
        return NumericInputType::X;
    case u'Y':
    case u'y':
        return NumericInputType::Y;
    case u'O':
    case u'o':
        return NumericInputType::Offset;
    case u'D':
    case u'd':
        return NumericInputType::Delta;
    default:
        return NumericInputType::None;
    }
}

namespace {

// Set at start-up on the main thread, read by the modal creation loops on it.
NumericInputFactory &numericInputFactoryStorage()
{
    static NumericInputFactory factory;
    return factory;
}

} // namespace

void setNumericInputFactory(NumericInputFactory factory)
{
    numericInputFactoryStorage() = std::move(factory);
}

bool hasNumericInputFactory()
{
    return static_cast<bool>(numericInputFactoryStorage());
}

std::unique_ptr<CLVNumericInput> makeNumericInput(CLVDocument *document, Point location)
{
    const NumericInputFactory &factory = numericInputFactoryStorage();
    if (!document || !factory)
        return nullptr;
    return factory(*document, location);
}

} // namespace velloran
