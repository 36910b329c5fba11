#include "engine/params_file.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace kestrin {

namespace {

using ParamBytes = std::array<uint8_t, kParamsFileBytes>;

// The weights in file order, so that the file can be laid over them byte by
// byte whatever the host's byte order.
std::array<int32_t*, kParamCount> FieldsInFileOrder(EngineParams& params) {
    std::array<int32_t*, kParamCount> fields{};
    int next = 0;
    for (int32_t& value : params.baseValue) fields[next++] = &value;
    for (int32_t& value : params.mobilityWeight) fields[next++] = &value;
    for (int32_t& value : params.pawnZoneBonus) fields[next++] = &value;
    return fields;
}

ParamBytes ToBytes(EngineParams& params) {
    ParamBytes bytes{};
    const auto fields = FieldsInFileOrder(params);
    for (int i = 0; i < kParamCount; ++i) {
        const auto value = static_cast<uint32_t>(*fields[i]);
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(value >> (8 * b));
    }
    return bytes;
}

void FromBytes(const ParamBytes& bytes, EngineParams& params) {
    const auto fields = FieldsInFileOrder(params);
    for (int i = 0; i < kParamCount; ++i) {
        uint32_t value = 0;
        for (int b = 0; b < 4; ++b) value |= uint32_t(bytes[4 * i + b]) << (8 * b);
        *fields[i] = static_cast<int32_t>(value);
    }
}

// Lays the first bytes of the file over `bytes`; false if it cannot be read.
bool ReadOver(const char* fileName, ParamBytes& bytes) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) return false;
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = read < bytes.size() && std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

int LoadParamsFrom(const char* fileName, EngineParams& params) {
    ParamBytes bytes = ToBytes(params);
    if (ReadOver(fileName, bytes)) {
        FromBytes(bytes, params);
        if (ParamsValid(params)) return 1;
    }
    ResetParams(params);
    return 0;
}

int LoadParams(EngineParams& params) { return LoadParamsFrom(kParamsFileName, params); }

}  // namespace kestrin
